#pragma once

#include <QList>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class QPushButton;
class QTableView;
class QVBoxLayout;

namespace shell {
class Session;
}
namespace ui {
class QueryTableModel;
}

namespace masterdata {

// The shared frame of the master lists kept as "list above, boxes below,
// 新增 / 保存 / 删除": the list's query starts with the record's key, kept
// with each row in a hidden column, so a record is edited and deleted by its
// key even when codes or names repeat.
class ListEditWindow : public QWidget {
    Q_OBJECT
public:
    ListEditWindow(shell::Session& session, QWidget* parent, const QString& caption, const QString& name);

    QTableView* List() const { return m_list; }
    int CurrentKey() const { return m_currentKey; }
    bool IsModified() const { return m_modified; }

protected:
    // Shown columns; the key column in front of them is hidden.
    void SetupList(const QStringList& titles, const QList<int>& widths, const QList<Qt::Alignment>& alignments);
    // Refills the list from `sql` (key + the shown columns) and selects the
    // current record again; numberColumn as in ui::QueryTableModel::Load.
    void Refill(const QString& sql, int numberColumn = 0);
    virtual void RefillList() = 0;
    // Puts the boxes below the list, the buttons under them.
    void SetForm(QWidget* form);
    // Any edit of these controls sets the modified mark.
    void Watch(const QList<QWidget*>& controls);
    void MarkModified() { if (!m_loading) m_modified = true; }

    virtual void LoadRecord(int key) = 0;
    virtual void ClearBoxes() = 0;
    // Writes the boxes to the record (0: new) and gives its key, 0 on failure.
    virtual int SaveRecord(int key) = 0;
    virtual bool DeleteRecord(int key) = 0;
    virtual QString SaveQuestion() const;

    shell::Session& m_session;

    void OnNew();
    void OnSave();
    void OnDelete();

private:
    void onRowChosen(int row);
    void askToSave();
    void selectKey(int key);
    void startNew();

    QTableView* m_list = nullptr;
    ui::QueryTableModel* m_model = nullptr;
    QVBoxLayout* m_layout = nullptr;
    int m_currentKey = 0;
    bool m_modified = false;
    bool m_loading = false;
    int m_listColumns = 0;
};

} // namespace masterdata
