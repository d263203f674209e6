#pragma once

#include "masterdata/TreeEditWindow.h"

class QComboBox;
class QLineEdit;

namespace masterdata {

// A tree of names, each under a parent of the same table (goods categories,
// regions): the tree `树型框`, the name box `编辑框_名称` and the parent
// choice `组合框_从属于` copied from the tree. 保存 always stores the boxes;
// 删除 asks first.
class NamedTreeWindow : public TreeEditWindow {
    Q_OBJECT
protected:
    // The parent-linked table the tree shows.
    struct Table {
        QString sql; // rows ordered by parent
        QString keyColumn;
        QString nameColumn;
        QString parentColumn;
        bool expanded = false;
        // A blank first choice of the parent box puts a record at the top.
        bool topLevelChoice = false;
    };

    NamedTreeWindow(shell::Session& session, QWidget* parent, const QString& caption, const QString& nameLabel,
                    Table table, FormPlace place);

    QString Name() const;
    int ParentKey() const;

    void FillTree() override;
    void LoadItem(QTreeWidgetItem* item) override;
    void ClearBoxes() override;

private:
    Table m_table;
    QLineEdit* m_name;
    QComboBox* m_parent;
};

} // namespace masterdata
