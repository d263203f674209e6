#pragma once

#include "masterdata/TreeEditWindow.h"

class QLineEdit;

namespace masterdata {

// The warehouse list: a list of all warehouses above, the edit boxes below.
// Each list item carries its warehouse's key, so two warehouses with the
// same name stay two records.
class WarehouseWindow : public TreeEditWindow {
    Q_OBJECT
public:
    WarehouseWindow(shell::Session& session, QWidget* parent = nullptr);

protected:
    void FillTree() override;
    void LoadItem(QTreeWidgetItem* item) override;
    void ClearBoxes() override;
    int SaveRecord(int key) override;
    bool DeleteRecord(int key) override;

private:
    QLineEdit* m_name;
    QLineEdit* m_location;
    QLineEdit* m_remark;
};

} // namespace masterdata
