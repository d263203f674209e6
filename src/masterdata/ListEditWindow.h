#pragma once

#include "masterdata/RecordEditWindow.h"

#include <QList>
#include <QStringList>

class QTableView;

namespace ui {
class QueryTableModel;
}

namespace masterdata {

// The master lists kept as "list above, boxes below, 新增 / 保存 / 删除":
// the list's query starts with the record's key, kept with each row in a
// hidden column.
class ListEditWindow : public RecordEditWindow {
    Q_OBJECT
public:
    ListEditWindow(shell::Session& session, QWidget* parent, const QString& caption, const QString& name);

    QTableView* List() const { return m_list; }

protected:
    // Shown columns; the key column in front of them is hidden. The widths
    // are the narrowest: a column grows to its widest text, free-text
    // columns (address, remark) up to `maxWidths` (0: no limit).
    void SetupList(const QStringList& titles, const QList<int>& widths, const QList<Qt::Alignment>& alignments,
                   const QList<int>& maxWidths = {});
    // Refills the list from `sql` (key + the shown columns) and selects the
    // current record again; numberColumn as in ui::QueryTableModel::Load.
    void Refill(const QString& sql, int numberColumn = 0);
    // Puts the boxes below the list, the buttons under them.
    void SetForm(QWidget* form);

    void SelectKey(int key) override;
    int SelectedKey() const override;
    QString SelectedName() const override;

private:
    QTableView* m_list = nullptr;
    ui::QueryTableModel* m_model = nullptr;
    int m_listColumns = 0;
    QList<int> m_minWidths;
    QList<int> m_maxWidths;
    bool m_sized = false;
};

} // namespace masterdata
