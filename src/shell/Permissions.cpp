/*
 * Checks a role's permission flags in the 员工类别 table. CheckPermissions runs CheckPermission over a
 * list in order. Each call reads the current operator's row again.
 */
#include "shell/Permissions.h"

#include "data/RecordSet.h"
#include "shell/Session.h"
#include "ui/Messages.h"

namespace shell {

bool CheckPermission(Session& session, int index)
{
    bool granted = false;
    // An index outside 1..8 is refused without reading the table. It still shows the refusal
    // message.
    if (index >= 1 && index <= 8) {
        data::RecordSet rs(session.Db());
        // The flags sit at columns 2..9 of 员工类别 and are read by position.
        if (rs.OpenRecordSet(QStringLiteral("select * from 员工类别 where 员工类别=?"), data::RecordSet::Sql,
                             {session.CurrentOperator}))
            granted = rs.GetBool(index + 1);
        rs.CloseRecordSet();
    }
    if (!granted)
        session.Messages().Show(kNoPermission, QString(), ui::Icon::Warning);
    return granted;
}

bool CheckPermissions(Session& session, const std::vector<int>& indexes)
{
    for (int index : indexes) {
        if (!CheckPermission(session, index))
            return false;
    }
    return true;
}

} // namespace shell
