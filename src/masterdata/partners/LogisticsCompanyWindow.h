#pragma once

#include "masterdata/ListEditWindow.h"

#include <QList>

class QLineEdit;

namespace masterdata {

// "物流公司资料": the logistics companies with their two depots, kept by key.
class LogisticsCompanyWindow : public ListEditWindow {
    Q_OBJECT
public:
    LogisticsCompanyWindow(shell::Session& session, QWidget* parent = nullptr);

protected:
    void RefillList() override;
    void LoadRecord(int key) override;
    void ClearBoxes() override;
    int SaveRecord(int key) override;
    bool DeleteRecord(int key) override;

private:
    QList<QLineEdit*> m_boxes; // tags 1..8 in the order of the table's columns
};

} // namespace masterdata
