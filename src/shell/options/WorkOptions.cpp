/*
 * Applies the work defaults to the session and 选项.ini, and switches the current operator after a
 * password check. SaveWorkOptions updates the session first, then calls ChangeOperator, then
 * writes the ini file, so the session holds the new values even when the write fails.
 */
#include "shell/options/WorkOptions.h"

#include "data/Database.h"
#include "shell/IniFile.h"
#include "shell/PasswordHash.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "ui/Messages.h"

namespace shell {

OperatorChange ChangeOperator(Session& session, const QString& role, const PasswordPrompt& askPassword)
{
    if (role.isEmpty() || role == session.CurrentOperator)
        return OperatorChange::Unchanged;
    // Only the first row by 员类ID for the role is read; no row gives an invalid variant, which
    // counts as unproven and is refused.
    const QVariant stored =
        session.Db().Scalar(QStringLiteral("select 密码 from 员工类别 where 员工类别 = ? order by 员类ID limit 1"), {role});
    bool proven = false;
    if (stored.isValid()) {
        const QString hash = stored.toString();
        // A hash that verifies against the empty string marks a role without a password, accepted
        // without prompting. With no prompt function, or when the user cancels, the proof fails.
        if (PasswordHash::Verify(hash, QString())) {
            proven = true;
        } else if (askPassword) {
            const auto typed = askPassword(role);
            proven = typed && PasswordHash::Verify(hash, *typed);
        }
    }
    if (!proven) {
        session.Messages().Show(OptionTexts::WrongPassword);
        return OperatorChange::Refused;
    }
    session.CurrentOperator = role;
    return OperatorChange::Changed;
}

bool SaveWorkOptions(Session& session, const WorkOptions& options, const PasswordPrompt& askPassword)
{
    session.DefaultSalespersonIndex = options.salespersonIndex;
    session.DefaultWarehouseIndex = options.warehouseIndex;
    session.Goods.autoSort = options.autoSort;
    session.Goods.autoPurchasePrice = options.autoPurchasePrice;
    session.Goods.allowNegativeStock = options.allowNegativeStock;
    // The outcome is not used here: a refused change still writes the role below as the login
    // proposal.
    ChangeOperator(session, options.operatorRole, askPassword);

    IniFile ini(session.OptionsPath());
    const QString& s = OptionKeys::Section;
    ini.SetValue(s, OptionKeys::Salesperson, QString::number(options.salespersonIndex));
    ini.SetValue(s, OptionKeys::Warehouse, QString::number(options.warehouseIndex));
    // No role chosen keeps the stored proposal: an empty one would leave
    // every later login without an operator.
    if (!options.operatorRole.trimmed().isEmpty())
        ini.SetValue(s, OptionKeys::Operator, options.operatorRole);
    ini.SetValue(s, OptionKeys::AutoSort, YesNoText(options.autoSort));
    ini.SetValue(s, OptionKeys::AutoPurchasePrice, YesNoText(options.autoPurchasePrice));
    ini.SetValue(s, OptionKeys::AllowNegativeStock, YesNoText(options.allowNegativeStock));
    if (!ini.Save()) {
        session.Messages().Show(OptionTexts::SaveFailed);
        return false;
    }
    return true;
}

} // namespace shell
