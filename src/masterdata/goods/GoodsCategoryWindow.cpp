/*
 * Binds the shared tree-and-name window to the 货品类别 table and hands saving and deleting to
 * GoodsCategories, which shows any refusal itself.
 */
#include "masterdata/goods/GoodsCategoryWindow.h"

#include "masterdata/goods/GoodsCategories.h"
#include "masterdata/goods/GoodsTexts.h"
#include "shell/Session.h"

namespace masterdata {

GoodsCategoryWindow::GoodsCategoryWindow(shell::Session& session, QWidget* parent)
    : NamedTreeWindow(session, parent, goodstexts::CategoryCaption, QStringLiteral("货品类别："),
                      {QStringLiteral("SELECT * FROM 货品类别 ORDER BY 父项目 ASC"), QStringLiteral("类别ID"),
                       QStringLiteral("货品类别"), QStringLiteral("父项目")},
                      FormPlace::Beside)
{
    resize(480, 360);
    // The list is filled once the window is built, so it opens showing the stored tree.
    RefillList();
}

int GoodsCategoryWindow::SaveRecord(int key)
{
    GoodsCategories rules(m_session.Db(), m_session.Messages());
    // Save takes the key by reference: 0 becomes the new key after an insert. A refusal returns 0
    // so the base window can tell it from a stored key.
    return rules.Save(key, Name(), ParentKey()) ? key : 0;
}

bool GoodsCategoryWindow::DeleteRecord(int key)
{
    return GoodsCategories(m_session.Db(), m_session.Messages()).Delete(key);
}

} // namespace masterdata
