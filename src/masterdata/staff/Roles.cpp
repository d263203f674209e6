/*
 * Holds the rules for employee categories (roles): the eight permission columns, saving a name
 * with its flags, deleting, and changing the password. SaveRole, DeleteRole and ChangeRolePassword
 * take the database and message sink from the session; refusals and failed writes show a
 * StaffTexts message and give 0 or false. The session tracks the logged-in role by name, so
 * SaveRole and DeleteRole both compare a role's stored name with session.CurrentOperator.
 * FirstRoleKey picks the one role whose permission flags SaveRole never writes.
 */
#include "masterdata/staff/Roles.h"

#include "data/Database.h"
#include "masterdata/KeyedRecords.h"
#include "masterdata/staff/StaffTexts.h"
#include "shell/PasswordHash.h"
#include "shell/Session.h"
#include "ui/Messages.h"

namespace masterdata {

namespace T = StaffTexts;

QStringList PermissionColumns()
{
    // Order matters: SaveRole appends input.flags in this order, so flag index i is written to
    // column i.
    return {QStringLiteral("帐务"), QStringLiteral("资料"), QStringLiteral("采购"), QStringLiteral("销售"),
            QStringLiteral("仓库"), QStringLiteral("现金"), QStringLiteral("财务"), QStringLiteral("报表")};
}

int FirstRoleKey(data::Database& db)
{
    return int(db.ScalarInt(QStringLiteral("select min(员类ID) from 员工类别")));
}

int SaveRole(shell::Session& session, int key, const RoleInput& input)
{
    data::Database& db = session.Db();
    ui::Messages& messages = session.Messages();
    if (input.name.isEmpty()) {
        messages.Show(T::RoleNameEmpty);
        return 0;
    }
    // The role's own key is excluded, so re-saving a role under its unchanged name passes.
    if (db.Scalar(QStringLiteral("select 1 from 员工类别 where 员工类别=? and 员类ID<>?"), {input.name, key}).isValid()) {
        messages.Show(T::RoleNameTaken(input.name));
        return 0;
    }
    // The stored name is read before the write so it can be compared with the session's operator
    // afterwards; a new role has none.
    const QString oldName = key ? db.ScalarText(QStringLiteral("select 员工类别 from 员工类别 where 员类ID=?"), {key})
                                : QString();
    QStringList columns{QStringLiteral("员工类别")};
    QVariantList values{input.name};
    // The first role writes only its name, and its flags are never bound. Example: with keys 3, 5
    // and 9, saving key 3 writes one column and saving key 5 writes nine.
    if (key == 0 || key != FirstRoleKey(db)) {
        columns << PermissionColumns();
        for (bool f : input.flags)
            values << f;
    }
    const int saved = SaveByKey(db, QStringLiteral("员工类别"), QStringLiteral("员类ID"), key, columns, values);
    if (saved == 0) {
        messages.Show(T::RoleSaveFailed);
        return 0;
    }
    // Without this the session would keep the old name after the logged-in role is renamed.
    if (key != 0 && oldName == session.CurrentOperator)
        session.CurrentOperator = input.name;
    return saved;
}

bool DeleteRole(shell::Session& session, int key)
{
    data::Database& db = session.Db();
    ui::Messages& messages = session.Messages();
    // The checks stop at the first refusal, in this order: employees in the role, the logged-in
    // role, the last role.
    if (AnyRowWith(db, QStringLiteral("员工资料"), QStringLiteral("员类ID"), key)) {
        messages.Show(T::RoleInUse);
        return false;
    }
    if (db.ScalarText(QStringLiteral("select 员工类别 from 员工类别 where 员类ID=?"), {key}) == session.CurrentOperator) {
        messages.Show(T::RoleLoggedIn);
        return false;
    }
    // Counts the roles other than this one; zero means deleting it would leave no role at all.
    if (db.ScalarInt(QStringLiteral("select count(*) from 员工类别 where 员类ID<>?"), {key}) == 0) {
        messages.Show(T::LastRole);
        return false;
    }
    return DeleteByKey(db, messages, QStringLiteral("员工类别"), QStringLiteral("员类ID"), key, T::DeleteFailed);
}

bool ChangeRolePassword(shell::Session& session, int key, const PasswordPrompt& prompt)
{
    data::Database& db = session.Db();
    ui::Messages& messages = session.Messages();
    if (key == 0) {
        messages.Show(T::ChooseOperator);
        return false;
    }
    // Cancelling any of the three prompts returns false with no message and nothing written.
    const auto old = prompt(T::OldPasswordPrompt, T::OldPasswordTitle);
    if (!old)
        return false;
    const QVariant stored = db.Scalar(QStringLiteral("select 密码 from 员工类别 where 员类ID=?"), {key});
    // A missing row and a wrong password give the same message.
    if (!stored.isValid() || !shell::PasswordHash::Verify(stored.toString(), *old)) {
        messages.Show(T::WrongPassword);
        return false;
    }
    const auto typed = prompt(T::NewPasswordPrompt, T::NewPasswordTitle);
    if (!typed)
        return false;
    const auto again = prompt(T::ConfirmPasswordPrompt, T::ConfirmPasswordTitle);
    if (!again)
        return false;
    if (*typed != *again) {
        messages.Show(T::PasswordsDiffer);
        return false;
    }
    // Only an empty password needs this confirmation; the update below then stores
    // PasswordHash::Make of the empty text like any other.
    if (typed->isEmpty() && !messages.Ask(T::ClearPasswordQuestion, T::ClearPasswordTitle))
        return false;
    if (!db.ExecuteChanging(QStringLiteral("update 员工类别 set 密码=? where 员类ID=?"),
                            {shell::PasswordHash::Make(*typed), key})) {
        messages.Show(T::RoleSaveFailed);
        return false;
    }
    return true;
}

} // namespace masterdata
