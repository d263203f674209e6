#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTabWidget;
class QTreeWidget;

namespace shell {
class Session;
}

namespace tools {

// "考勤表——缺勤记录": the list of every absence above, the form of one
// absence below ("记录"). Choosing a row shows it in the form; "保存" stores
// the form as a new absence (no row chosen) or over the chosen one, and only
// when something in the form was changed; a saved new absence becomes the
// chosen one, so saving a correction changes it in place. "删除" removes
// the chosen absence after a question (否 by default).
class AttendanceWindow : public QWidget {
    Q_OBJECT
public:
    explicit AttendanceWindow(shell::Session& session, QWidget* parent = nullptr);

    QTreeWidget* List() const { return m_list; }
    int SelectedRow() const { return m_selected; }
    bool IsModified() const { return m_modified; }

    void Refill();
    void OnRowChosen(int row);
    void OnNew();
    void OnSave();
    void OnDelete();

private:
    void markModified() { m_modified = true; }
    void selectId(qint64 id);

    shell::Session& m_session;
    QTreeWidget* m_list;
    QTabWidget* m_tabs;
    QDateEdit* m_date;
    QComboBox* m_employee;
    QComboBox* m_kind;
    QLineEdit* m_reason;
    int m_selected = -1;
    bool m_modified = false;
};

} // namespace tools
