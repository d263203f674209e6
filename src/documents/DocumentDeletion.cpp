/*
 * Deletes stored documents through deleters that rules libraries register by number prefix, and
 * keeps the 删除记录 log. DeleteStoredDocument finds the kind from the number, takes the deleter's
 * summary, refuses while HolderOf finds a document allocated to this one, and asks the user. Then,
 * inside one SaveContext, it checks the holder again, runs the deleter's remove, writes the log
 * row and commits. Each failing step returns false before Commit. DeletionLog reads the log back
 * for display.
 */
#include "documents/DocumentDeletion.h"

#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "data/SchemaSql.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "shell/Session.h"
#include "ui/Messages.h"

#include <map>

namespace documents {

namespace {

std::map<QString, DocumentDeleter>& deleters()
{
    // A function-local static exists before the first registration, whatever order the libraries
    // register in; a second registration for the same prefix replaces the first.
    static std::map<QString, DocumentDeleter> registry;
    return registry;
}

bool logDeletion(SaveContext& save, const data::DocumentKindInfo& kind, const QString& number,
                 const DeletionSummary& summary)
{
    // Only the text before the first semicolon of DeletionLogSql is run, so Execute gets a single
    // statement.
    if (!save.Execute(QString::fromUtf8(data::Schema::DeletionLogSql).section(QLatin1Char(';'), 0, 0), {},
                      Texts::WriteDeletionLog))
        return false;
    // A document whose total is a quantity logs 0 as its amount; the time is local, in the format
    // the log window shows.
    return save.Execute(QStringLiteral("insert into 删除记录 (单号, 单据类型, 日期, 往来单位, 金额, 操作员, 删除时间) "
                                       "values (?, ?, ?, ?, ?, ?, ?)"),
                        {number, kind.caption, summary.date, summary.partner, summary.quantity ? 0.0 : summary.total,
                         save.Session().CurrentOperator,
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                        Texts::WriteDeletionLog);
}

} // namespace

void RegisterDeleter(const QString& prefix, DocumentDeleter deleter) { deleters()[prefix] = std::move(deleter); }

const DocumentDeleter* DeleterOf(const QString& prefix)
{
    const auto it = deleters().find(prefix);
    return it == deleters().end() ? nullptr : &it->second;
}

std::optional<Holder> HolderOf(data::Database& db, const QString& number)
{
    // Allocations of payments, collections and repair returns name the
    // document they settle; an assembly names the requisitions it used.
    QString holder = db.ScalarText(
        QStringLiteral("select 单号 from 收付款明细表 where 单据单号=? and 单号<>? order by ID limit 1"), {number, number});
    // The first query skips rows whose 单号 is the number itself, so a document's own allocation
    // rows do not count as a holder; of several holders, the lowest ID is taken.
    if (holder.isEmpty())
        holder = db.ScalarText(QStringLiteral("select 单号 from 加工料单表 where 领料单号=? order by ID limit 1"), {number});
    if (holder.isEmpty())
        return std::nullopt;
    const data::DocumentKindInfo* kind = data::KindOfNumber(holder);
    // A holder of unknown kind still refuses the delete, with an empty caption.
    return Holder{kind ? kind->caption : QString(), holder};
}

bool DeleteStoredDocument(shell::Session& session, const QString& number)
{
    ui::Messages& messages = session.Messages();
    const data::DocumentKindInfo* kind = data::KindOfNumber(number);
    const DocumentDeleter* deleter = kind ? DeleterOf(kind->prefix) : nullptr;
    // An unknown kind, or a prefix with no deleter, refuses without any message.
    if (!deleter)
        return false;
    const std::optional<DeletionSummary> summary = deleter->describe(session.Db(), number);
    if (!summary) {
        messages.Show(Texts::DocumentGone);
        return false;
    }
    if (const auto holder = HolderOf(session.Db(), number)) {
        messages.Show(Texts::DeleteHeld(holder->caption, holder->number), Texts::DeleteTitle, ui::Icon::Information);
        return false;
    }
    const ui::Question question{Texts::AskDelete(number, summary->partner, summary->total, summary->quantity), Texts::DeleteTitle,
                                ui::Buttons::YesNo, ui::Answer::No, ui::Icon::Warning};
    // Any answer but 是, including the default 否, leaves the document stored.
    if (messages.Choose(question) != ui::Answer::Yes)
        return false;

    SaveContext save(session);
    if (!save.Begin(Texts::DeleteFailed))
        return false;
    // Held meanwhile (another counter allocated to it): keep it.
    if (const auto holder = HolderOf(session.Db(), number))
        return save.Refuse(Texts::DeleteHeld(holder->caption, holder->number), Texts::DeleteTitle,
                           ui::Icon::Information);
    if (!deleter->remove(save, number))
        return false;
    if (!logDeletion(save, *kind, number, *summary))
        return false;
    return save.Commit(Texts::DeleteFailed);
}

std::vector<DeletedDocument> DeletionLog(data::Database& db)
{
    std::vector<DeletedDocument> log;
    db.ForEachRow(QStringLiteral("select 单号, 单据类型, 日期, 往来单位, 金额, 操作员, 删除时间 from 删除记录 "
                                 "order by ID desc"),
                  {}, [&](const data::StatementRow& row) {
                      log.push_back({row.Text(0), row.Text(1),
                                     QDate::fromString(row.Text(2).left(10), Qt::ISODate), row.Text(3),
                                     row.Double(4), row.Text(5), row.Text(6)});
                  });
    return log;
}

} // namespace documents
