#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace shell {
class Session;
}

namespace masterdata {

// "货品类别": the category tree with a name box and a parent choice.
class GoodsCategoryWindow : public QWidget {
    Q_OBJECT
public:
    GoodsCategoryWindow(shell::Session& session, QWidget* parent = nullptr);

    void Refill();
    void OnNew();
    void OnSave();
    void OnDelete();

private:
    void onItemSelected();

    shell::Session& m_session;
    QTreeWidget* m_tree;
    QLineEdit* m_name;
    QComboBox* m_parent;
    int m_key = 0; // the category in edit mode; 0 in new mode
};

} // namespace masterdata
