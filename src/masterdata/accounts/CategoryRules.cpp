/*
 * Reads, checks and writes income and expense categories in 收支类别, a tree whose rows name their
 * parent by 父项目 and whose roots have parent 0. SaveCategory and DeleteCategory run every check
 * before touching the table. Each stops at the first broken rule, shows its text through the
 * message sink and returns false. LoadCategory is the shared reader both use to see the stored
 * row. IsSelfOrDescendant walks the parent chain one query per level, and ProposedCostClass gives
 * the cost class a window preselects.
 */
#include "masterdata/accounts/CategoryRules.h"

#include "data/Database.h"
#include "data/RecordSet.h"
#include "ui/Messages.h"

#include <set>

namespace masterdata::accounts {

namespace {

// Shows the text and yields false, so each check can end in a single return refuse(...).
bool refuse(ui::Messages& messages, const QString& text)
{
    messages.Show(text);
    return false;
}

} // namespace

std::optional<Category> LoadCategory(data::Database& db, int id)
{
    data::RecordSet rs(db);
    // A failed query and a key with no row both yield nullopt.
    if (!rs.OpenRecordSet(QStringLiteral("select 收支ID, 收支名称, 父项目, 收支类别, 成本类别, 说明 from 收支类别 where 收支ID = ?"),
                          1, {id}) ||
        rs.IsEOF())
        return std::nullopt;
    Category c;
    c.id = rs.GetInt(0);
    c.name = rs.GetText(1);
    c.parentId = rs.GetInt(2);
    c.type = rs.GetInt(3);
    c.costClass = rs.GetInt(4);
    c.remark = rs.GetText(5);
    return c;
}

int ProposedCostClass(data::Database& db, int type, int parentId)
{
    // Household types get 0. For example, type 3 under any parent gives 0, while type 1 under a
    // parent whose costClass is 2 gives 2.
    if (type != BusinessIncome && type != BusinessExpense)
        return 0;
    const std::optional<Category> parent = LoadCategory(db, parentId);
    // A parent that cannot be loaded also gives 0.
    return parent ? parent->costClass : 0;
}

bool IsSelfOrDescendant(data::Database& db, int candidate, int id)
{
    // Walks up from the candidate; the visited set ends the walk on a
    // corrupt table whose parents form a cycle.
    std::set<int> seen;
    // The walk stops at 0, above a root, or at a key already seen. Example: with 9 under 5 under
    // root 1, (db, 9, 5) visits 9, then 5, and returns true; (db, 5, 9) visits 5, 1, then reaches
    // 0 and returns false.
    for (int at = candidate; at != 0 && seen.insert(at).second;) {
        if (at == id)
            return true;
        at = int(db.ScalarInt(QStringLiteral("select 父项目 from 收支类别 where 收支ID = ?"), {at}));
    }
    return false;
}

bool SaveCategory(data::Database& db, ui::Messages& messages, Category& category)
{
    // The trimmed name is written back into the caller's category and is also what the uniqueness
    // check compares.
    category.name = category.name.trimmed();
    if (category.name.isEmpty())
        return refuse(messages, CategoryTexts::EnterName);
    if (category.parentId == 0)
        return refuse(messages, CategoryTexts::ChooseParent);
    // Only a stored category can be a root or have a branch of its own, so a new one (id 0) skips
    // these checks.
    if (category.id != 0) {
        const auto stored = LoadCategory(db, category.id);
        if (!stored)
            return refuse(messages, CategoryTexts::WriteFailed);
        if (stored->parentId == 0)
            return refuse(messages, CategoryTexts::RootFixed);
        // Taking the category itself or anything below it as parent would cut its branch off from
        // the root and make a cycle.
        if (IsSelfOrDescendant(db, category.parentId, category.id))
            return refuse(messages, CategoryTexts::ParentInOwnBranch);
    }
    const auto parent = LoadCategory(db, category.parentId);
    if (!parent)
        return refuse(messages, CategoryTexts::ChooseParent);
    // Parent and child must share a type, so each root's tree holds a single type.
    if (parent->type != category.type)
        return refuse(messages, CategoryTexts::ParentOtherType);
    // The category's own row is excluded, so resaving an unchanged name passes.
    if (db.ScalarInt(QStringLiteral("select count(*) from 收支类别 where 收支名称 = ? and 收支ID <> ?"),
                     {category.name, category.id}) > 0)
        return refuse(messages, CategoryTexts::NameTaken);

    bool ok;
    if (category.id == 0) {
        ok = db.ExecuteSql(
            QStringLiteral("insert into 收支类别 (收支名称, 父项目, 收支类别, 成本类别, 说明) values (?, ?, ?, ?, ?)"),
            {category.name, category.parentId, category.type, category.costClass, category.remark});
        // The new key goes back into category.id, so the caller learns which row was stored.
        if (ok)
            category.id = int(db.LastInsertId());
    } else {
        ok = db.ExecuteChanging(QStringLiteral("update 收支类别 set 收支名称 = ?, 父项目 = ?, 收支类别 = ?, 成本类别 = ?, "
                                               "说明 = ? where 收支ID = ?"),
                                {category.name, category.parentId, category.type, category.costClass, category.remark,
                                 category.id});
    }
    // Gives true on success; refuse runs, and shows its message, only when the write failed.
    return ok || refuse(messages, CategoryTexts::WriteFailed);
}

bool DeleteCategory(data::Database& db, ui::Messages& messages, int id)
{
    // A key with no row is reported as a write failure.
    const auto stored = LoadCategory(db, id);
    if (!stored)
        return refuse(messages, CategoryTexts::WriteFailed);
    if (stored->parentId == 0)
        return refuse(messages, CategoryTexts::RootFixed);
    // Sub-categories must be moved or deleted first, so no row is left naming a missing parent.
    if (db.ScalarInt(QStringLiteral("select count(*) from 收支类别 where 父项目 = ?"), {id}) > 0)
        return refuse(messages, CategoryTexts::DeleteHasSubs);
    // Any line in 收支明细表 that names the category blocks the delete.
    if (db.ScalarInt(QStringLiteral("select exists(select 1 from 收支明细表 where 收支ID = ?)"), {id}) != 0)
        return refuse(messages, CategoryTexts::DeleteUsed);
    return db.ExecuteChanging(QStringLiteral("delete from 收支类别 where 收支ID = ?"), {id}) ||
           refuse(messages, CategoryTexts::WriteFailed);
}

} // namespace masterdata::accounts
