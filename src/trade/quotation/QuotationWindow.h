#pragma once

#include "trade/GoodsLookup.h"

#include <QWidget>

class QComboBox;

namespace shell {
class Session;
}
namespace ui {
class LineGrid;
}

namespace trade::quotation {

// "报价系统": named lists of goods lines at sale prices, kept, reloaded,
// replaced, deleted and printed. Plans move no stock and no money.
class QuotationWindow : public QWidget {
    Q_OBJECT
public:
    QuotationWindow(shell::Session& session, QWidget* parent);

    void ChoosePlan(int index);
    void NewPlan();
    bool DeleteCurrentPlan();
    bool SaveCurrentPlan();
    void Print();

private:
    void refillPlans(const QString& select);

    shell::Session& m_session;
    GoodsLineCatalogue m_catalogue;
    QComboBox* m_plans = nullptr;
    ui::LineGrid* m_grid = nullptr;
};

} // namespace trade::quotation
