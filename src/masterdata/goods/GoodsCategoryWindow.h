#pragma once

#include "masterdata/NamedTreeWindow.h"

namespace masterdata {

// "货品类别": the category tree with a name box and a parent choice.
class GoodsCategoryWindow : public NamedTreeWindow {
    Q_OBJECT
public:
    GoodsCategoryWindow(shell::Session& session, QWidget* parent = nullptr);

protected:
    int SaveRecord(int key) override;
    bool DeleteRecord(int key) override;
};

} // namespace masterdata
