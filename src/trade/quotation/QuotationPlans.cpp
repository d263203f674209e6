/*
 * Keeps quotation plans as one 报价方案 row per name, with their lines in 业务单货品表 under that name. A
 * save checks the name, resolves the lines, and only then opens a SaveContext transaction: it
 * finds or inserts the plan row, deletes the old lines, posts the new ones and commits. Delete and
 * load run the same name guards, so none of them reaches the lines of a stored document.
 */
#include "trade/quotation/QuotationPlans.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "data/Numbering.h"
#include "documents/SaveContext.h"
#include "shell/Session.h"
#include "trade/StockPosting.h"
#include "ui/Messages.h"

#include <QRegularExpression>

namespace trade::quotation {

bool LooksLikeDocumentNumber(const QString& name)
{
    // Anchored at both ends and matched against the trimmed text: "AB12345678901" matches, while
    // "AB123", lowercase letters or a twelfth digit do not.
    static const QRegularExpression shape(QStringLiteral("^[A-Z]{2}[0-9]{11}$"));
    return shape.match(name.trimmed()).hasMatch();
}

bool IsStoredDocumentNumber(data::Database& db, const QString& name)
{
    // Each document kind's header table is queried in turn, and the first hit returns at once.
    for (const data::DocumentKindInfo& t : data::DocumentKinds())
        if (db.ScalarInt(QStringLiteral("select count(*) from %1 where 单号=?").arg(t.headerTable), {name}) > 0)
            return true;
    return false;
}

int PlanKey(data::Database& db, const QString& name)
{
    // Ordered by key, so if a name were stored twice the smallest key is the one returned.
    return int(db.ScalarInt(QStringLiteral("select 方案ID from 报价方案 where 方案名=? order by 方案ID"), {name}));
}

namespace {

// A plan's name must not be empty nor pass for a document number.
bool checkName(documents::SaveContext& save, const QString& name)
{
    if (name.trimmed().isEmpty())
        return save.Refuse(Texts::EnterName);
    // The shape test also covers numbers not yet issued; the stored test covers numbers of any
    // shape already in use.
    if (LooksLikeDocumentNumber(name) || IsStoredDocumentNumber(save.Db(), name))
        return save.Refuse(Texts::NameLikeNumber);
    return true;
}

} // namespace

bool SavePlan(shell::Session& session, const QString& name, const GoodsLines& lines, bool asNew)
{
    documents::SaveContext save(session);
    if (!checkName(save, name))
        return false;
    // Plans move no stock: a line needs no known goods, only sound numbers.
    const std::optional<ResolvedLines> resolved =
        ResolveGoodsLines(session.Db(), session.Messages(), lines, LineRules{false, true});
    if (!resolved)
        return false;
    // Begin comes only after the checks, so a refused name or unsound lines never open a
    // transaction.
    if (!save.Begin(Texts::NameTaken))
        return false;
    const int key = PlanKey(session.Db(), name);
    // A name typed for a new plan that already exists fails with NameTaken instead of overwriting
    // that plan's lines.
    if (key != 0 && asNew)
        return save.Fail(Texts::NameTaken);
    // Only a missing plan gets a new row, including one deleted since it was chosen; an existing
    // plan keeps its key.
    if (key == 0 && !save.ExecuteChanging(QStringLiteral("insert into 报价方案 (方案名) values (?)"), {name},
                                          Texts::NameTaken))
        return false;
    // The old lines are deleted first, so the plan ends with exactly the grid's lines rather than
    // both sets.
    if (!save.Execute(QStringLiteral("delete from 业务单货品表 where 单号=?"), {name}, Texts::NameTaken))
        return false;
    if (!PostGoodsLines(save, *resolved, 0, false, name) || !save.Commit(Texts::NameTaken))
        return false;
    session.Messages().Show(Texts::Saved);
    return true;
}

bool DeletePlan(shell::Session& session, const QString& name)
{
    documents::SaveContext save(session);
    data::Database& db = session.Db();
    // These are the same guards as a save, so the line delete below can never hit a document's
    // lines.
    if (name.trimmed().isEmpty() || PlanKey(db, name) == 0 || LooksLikeDocumentNumber(name) ||
        IsStoredDocumentNumber(db, name))
        return save.Refuse(Texts::ChoosePlan);
    // Lines go before the plan row, all in one transaction; the chain stops at the first step that
    // fails.
    return save.Begin(Texts::DeleteFailed)
        && save.Execute(QStringLiteral("delete from 业务单货品表 where 单号=?"), {name}, Texts::DeleteFailed)
        && save.ExecuteChanging(QStringLiteral("delete from 报价方案 where 方案名=?"), {name}, Texts::DeleteFailed)
        && save.Commit(Texts::DeleteFailed);
}

GoodsLines LoadPlanLines(data::Database& db, const QString& name)
{
    // An unknown name, or a name equal to a stored document number, loads nothing rather than a
    // document's lines.
    if (PlanKey(db, name) == 0 || IsStoredDocumentNumber(db, name))
        return {};
    return LoadGoodsLines(db, name);
}

} // namespace trade::quotation
