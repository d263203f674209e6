#pragma once

#include "masterdata/goods/GoodsListModel.h"

#include <QWidget>

class QTableView;

namespace shell {
class Session;
}

namespace masterdata {

// "货品资料": the goods list with new, edit, delete, export and the import
// of opening stock.
class GoodsListWindow : public QWidget {
    Q_OBJECT
public:
    GoodsListWindow(shell::Session& session, QWidget* parent = nullptr);

    GoodsListModel* Model() const { return m_model; }
    QTableView* List() const { return m_list; }
    // The key of the selected goods; 0 when none is selected.
    int SelectedKey() const;
    void SelectKey(int key);

    void Refill();
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnExport();
    void OnImport();
    void OnTitleClicked(int column);

    // How "新增"/"修改" open the editor: modal by default; tests replace it.
    using EditorOpener = int (*)(shell::Session&, QWidget* parent, int goodsKey);
    static void SetEditorOpener(EditorOpener opener);

private:
    void fitColumns();

    shell::Session& m_session;
    GoodsListModel* m_model;
    QTableView* m_list;
    GoodsSortToggles m_toggles;
};

} // namespace masterdata
