/*
 * Region window: a named-tree window over 地区表 whose save and delete pass the edited name and
 * chosen parent to the region rules in Regions.
 */
#include "masterdata/partners/RegionWindow.h"

#include "masterdata/partners/Regions.h"
#include "shell/Session.h"

namespace masterdata {

RegionWindow::RegionWindow(shell::Session& session, QWidget* parent)
    : NamedTreeWindow(session, parent, QStringLiteral("地区资料"), QStringLiteral("地区名称："),
                      {QStringLiteral("select * from 地区表 order by 父项目 asc"), QStringLiteral("地区ID"),
                       QStringLiteral("地区"), QStringLiteral("父项目"), true, true},
                      FormPlace::Below)
{
    setObjectName(QStringLiteral("RegionWindow"));
    resize(320, 420);
    RefillList();
}

int RegionWindow::SaveRecord(int key)
{
    // Name() and ParentKey() come from the window's form. A 0 result means SaveRegion refused or
    // failed, and it has already shown why.
    return SaveRegion(m_session.Db(), m_session.Messages(), key, Name(), ParentKey());
}

bool RegionWindow::DeleteRecord(int key) { return DeleteRegion(m_session.Db(), m_session.Messages(), key); }

} // namespace masterdata
