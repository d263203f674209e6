/*
 * Lists a partner's open documents and unused advance, spreads and totals allocations, and saves,
 * deletes and loads payment headers for the three settlement kinds; each kind's SettlementKind
 * supplies every table, column and message. SavePayment checks the amount and the ticked total,
 * opens a transaction, then drives the Save helper. For a stored payment it runs LoadStored,
 * CheckStored and GiveBack, then CheckAllocations, FreeNumber, WriteHeader, Post and Commit.
 * DeletePayment runs inside the caller's transaction: Deletable, GiveBack, reopening settled
 * documents, then the row delete. Amounts are rounded to cents and compared with a half-cent
 * margin throughout.
 */
#include "trade/payments/Payments.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "data/Money.h"
#include "data/RecordSet.h"
#include "documents/DocumentStamp.h"
#include "documents/DocumentTexts.h"
#include "documents/SaveContext.h"
#include "documents/posting/Cash.h"
#include "documents/posting/PartnerBalance.h"
#include "shell/Session.h"
#include "trade/TradeTexts.h"
#include "trade/payments/PaymentTexts.h"
#include "ui/Messages.h"

#include <cmath>
#include <map>

namespace trade::payments {

using money::RoundCents;

std::vector<AllocationRow> ListOpenDocuments(data::Database& db, const SettlementKind& kind, int partnerId)
{
    // An open amount below half a cent is settled: rounding dust is no debt.
    const QString sql = QStringLiteral("select 日期, 单号, %1 from %2 where %3=? and %1>=? order by ID")
                            .arg(kind.documentOpen, kind.documentTable, kind.documentPartner);
    std::vector<AllocationRow> rows;
    data::RecordSet rs(db);
    rs.OpenRecordSet(sql, data::RecordSet::Sql, {partnerId, bounds::HalfCent});
    for (; !rs.IsEOF(); rs.MoveNext()) {
        AllocationRow r;
        // Only the first ten characters are parsed as an ISO date, so any stored time of day is
        // dropped. Text in another form gives an invalid QDate.
        r.date = QDate::fromString(rs.Value(0).toString().left(10), Qt::ISODate);
        r.document = rs.Value(1).toString();
        // due is the open amount rounded to cents; ticked and settled keep AllocationRow's
        // defaults.
        r.due = RoundCents(rs.Value(2).toDouble());
        rows.push_back(r);
    }
    return rows;
}

double PrepaidBalance(data::Database& db, const SettlementKind& kind, int partnerId)
{
    // A kind without a prepaid column (the processing payment) answers 0 without running a query.
    if (kind.prepaidColumn.isEmpty())
        return 0;
    return db.ScalarDouble(QStringLiteral("select %1 from %2 where %3=?").arg(kind.prepaidColumn, kind.partnerTable,
                                                                              kind.partnerKey),
                           {partnerId});
}

double AutoAllocate(std::vector<AllocationRow>& rows, std::optional<double> amount)
{
    return posting::SpreadOverOpen(rows, amount, posting::Spread::Cents);
}

double TickedTotal(const std::vector<AllocationRow>& rows)
{
    double sum = 0;
    for (const AllocationRow& r : rows)
        if (r.ticked && !r.document.isEmpty())
            sum += RoundCents(r.settled);
    return RoundCents(sum);
}

namespace {

// The stored values that a give-back or a delete undoes. amount is 0 for a kind that stores no
// amount, because LoadStored selects a literal 0.
struct StoredPayment {
    int type = 0;
    int accountId = 0;
    int partnerId = 0;
    double amount = 0;
};

// One save: every write is checked and the first failure shows its message
// and ends the save (the transaction then rolls everything back).
class Save {
public:
    Save(documents::SaveContext& save, const SettlementKind& kind) : m_save(save), m_db(save.Db()), m_k(kind) {}

    bool Fail(const QString& message) { return m_save.Fail(message); }

    // Runs a write through the SaveContext together with the message to show if it fails. Callers
    // return its result directly.
    bool Changing(const QString& sql, const QVariantList& params, const QString& message)
    {
        return m_save.ExecuteChanging(sql, params, message);
    }

    // Every ticked row settles an open document of this partner, by no more
    // than it still owes; the window's list is not trusted for it.
    bool CheckAllocations(int partnerId, const std::vector<AllocationRow>& rows)
    {
        for (const AllocationRow& r : rows) {
            if (!r.ticked || r.document.isEmpty())
                continue;
            data::RecordSet rs(m_db);
            rs.OpenRecordSet(QStringLiteral("select %1, %2 from %3 where 单号=?")
                                 .arg(m_k.documentPartner, m_k.documentOpen, m_k.documentTable),
                             data::RecordSet::Sql, {r.document});
            // A number that is not found, or is found under another partner, is refused as
            // foreign.
            if (rs.IsEOF() || rs.Value(0).toInt() != partnerId)
                return Fail(Texts::AllocationForeign(r.document));
            const double open = RoundCents(rs.Value(1).toDouble());
            const double settled = RoundCents(r.settled);
            // Compared in cents with a half-cent margin. With 100.00 open, 100.004 rounds to
            // 100.00 and passes, while 100.01 exceeds 100.005 and is refused. Any negative amount
            // is refused too, and so is a document with nothing left open.
            if (settled < 0 || open < bounds::HalfCent || settled > open + bounds::HalfCent)
                return Fail(Texts::AllocationNotOpen(r.document));
        }
        return true;
    }

    // What the partner owes (or is owed): a payment lowers it.
    bool Balance(int partnerId, double delta)
    {
        return posting::PostPartnerBalance(m_save, owed(), partnerId, delta, m_k.writeBalance);
    }

    bool Prepaid(int partnerId, double delta, const QString& message)
    {
        return posting::PostPartnerBalance(m_save, prepaid(), partnerId, delta, message);
    }

    // Money of the payment itself: out of the account for a payment, in for a collection.
    bool Cash(int accountId, double amount, bool reverse = false)
    {
        // A purchase or processing payment of 50 posts -50 to the account; a collection of 50
        // posts +50.
        const double cash = m_k.moneyIn ? amount : -amount;
        // The give-back passes reverse, so ReverseCash undoes the same signed amount that PostCash
        // wrote.
        return reverse ? posting::ReverseCash(m_save, accountId, cash) : posting::PostCash(m_save, accountId, cash);
    }

    std::optional<StoredPayment> LoadStored(const QString& number)
    {
        data::RecordSet rs(m_db);
        // A literal 0 in place of 金额 keeps the amount at column index 3 for every kind.
        const QString amountColumn = m_k.storesAmount ? QStringLiteral("金额") : QStringLiteral("0");
        rs.OpenRecordSet(QStringLiteral("select %1, 帐户ID, %2, %3 from %4 where 单号=?")
                             .arg(m_k.typeColumn, m_k.partnerColumn, amountColumn, m_k.table),
                         data::RecordSet::Sql, {number});
        if (rs.IsEOF())
            return std::nullopt;
        StoredPayment p;
        p.type = rs.Value(0).toInt();
        p.accountId = rs.Value(1).toInt();
        p.partnerId = rs.Value(2).toInt();
        p.amount = RoundCents(rs.Value(3).toDouble());
        return p;
    }

    // Undoes a stored payment with its stored values: allocations back to
    // their documents (which stay closed), money back to the account, the
    // partner's balances as they were.
    bool GiveBack(const QString& number, const StoredPayment& p, std::map<QString, double>& storedDue)
    {
        std::vector<AllocationRow> given;
        // ReverseAllocations fills given with the rows it undid, each carrying its stored due and
        // settled amounts.
        if (!posting::ReverseAllocations(m_save, number, m_k.allocation, &given))
            return false;
        double allocated = 0;
        for (const AllocationRow& r : given) {
            // emplace keeps the first due seen if a document appears twice.
            storedDue.emplace(r.document, r.due);
            allocated += r.settled;
        }
        // Without a stored amount, the allocations make it up: a processing payment that settled
        // 30 and 20 gives back 50.
        const double amount = m_k.storesAmount ? p.amount : RoundCents(allocated);
        // Reverses what Post did: the cash goes back to the account, and +amount restores the
        // balance that Post lowered by -amount.
        if (!Cash(p.accountId, amount, true) || !Balance(p.partnerId, amount))
            return false;
        // An advance also raised the prepaid balance when it was posted, so that amount comes off
        // again. Stored advance offsets never reach this point, because SavePayment and Deletable
        // refuse them first.
        if (p.type == PayInAdvance && !Prepaid(p.partnerId, -amount, m_k.writePrepaid))
            return false;
        return true;
    }

    // What a delete needs beyond a re-save's give-back: an offset cannot be
    // taken back, nor an advance that has been used since.
    bool Deletable(const StoredPayment& p)
    {
        if (p.type == UseAdvance)
            return m_save.Refuse(m_k.moneyIn ? Texts::OffsetCollectionNotDeleted : Texts::OffsetPaymentNotDeleted,
                                 trade::Texts::NoticeTitle, ui::Icon::Information);
        // Giving back an advance of 500 when only 300 of it is left would take the prepaid balance
        // to -200, so 300 < 499.995 refuses the delete.
        if (p.type == PayInAdvance && RoundCents(PrepaidBalance(m_db, m_k, p.partnerId)) < p.amount - bounds::HalfCent)
            return m_save.Refuse(m_k.moneyIn ? Texts::AdvanceCollectionUsed : Texts::AdvancePaymentUsed,
                                 trade::Texts::NoticeTitle, ui::Icon::Information);
        return true;
    }

    bool WriteHeader(const PaymentHeader& h, const QString& storedNumber)
    {
        // columns and values are built in the same order and extended together below; they must
        // stay aligned.
        QStringList columns{QStringLiteral("单号"), QStringLiteral("日期"), m_k.partnerColumn, m_k.typeColumn,
                            m_k.methodColumn, QStringLiteral("帐户ID"), QStringLiteral("员工ID"), QStringLiteral("备注")};
        QVariantList values{h.number, h.date, h.partnerId, h.type, h.method, h.accountId, h.salespersonId, h.remark};
        if (m_k.storesAmount) {
            columns << QStringLiteral("金额");
            values << RoundCents(h.amount);
        }
        if (m_k.storesClosedFlag) {
            columns << QStringLiteral("封帐");
            // Only a kind with storesClosedFlag (the collection) writes 封帐, and always as true.
            values << true;
        }
        // With an empty storedNumber, one row is inserted with a ? per column. Otherwise the row
        // found by the stored number is updated, 单号 included, so it takes h.number. The stored
        // number is bound last, for the WHERE clause.
        if (storedNumber.isEmpty()) {
            QStringList marks;
            for (int i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            return Changing(QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(m_k.table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                            values, m_k.writeHeader);
        }
        QStringList sets;
        for (const QString& c : columns)
            sets << c + QStringLiteral("=?");
        values << storedNumber;
        return Changing(QStringLiteral("update %1 set %2 where 单号=?").arg(m_k.table, sets.join(QLatin1Char(','))),
                        values, m_k.writeHeader);
    }

    bool Post(const PaymentHeader& h, const std::vector<AllocationRow>& rows)
    {
        const double amount = RoundCents(h.amount);
        switch (h.type) {
        case PayOpenDocuments:
            // && stops at the first failed write, whose message has already been shown. The order
            // is allocations, then money out of or into the account, then lowering the partner's
            // balance.
            return PostAllocations(m_save, h.number, rows, m_k.allocation) && Cash(h.accountId, amount) &&
                   Balance(h.partnerId, -amount);
        case PayInAdvance:
            // An advance settles no document. The prepaid balance rises by the amount, while money
            // and balance move as for an ordinary payment.
            return Prepaid(h.partnerId, amount, m_k.writePrepaid) && Cash(h.accountId, amount) &&
                   Balance(h.partnerId, -amount);
        case UseAdvance: {
            if (!PostAllocations(m_save, h.number, rows, m_k.allocation))
                return false;
            // The advance as it stands now, after any give-back of this same save.
            const double prepaid = std::max(0.0, RoundCents(PrepaidBalance(m_db, m_k, h.partnerId)));
            // Paying 800 with 500 of advance left: 500 comes off the advance, and the other 300
            // moves through the account and lowers the balance. A negative advance counts as 0.
            const double used = std::min(amount, prepaid);
            const double rest = RoundCents(amount - used);
            // Parts below half a cent are not posted.
            if (used >= bounds::HalfCent && !Prepaid(h.partnerId, -used, m_k.rewritePrepaid))
                return false;
            // The advance already lowered the balance when it was paid; only
            // the part paid from the account lowers it now.
            if (rest >= bounds::HalfCent && (!Cash(h.accountId, rest) || !Balance(h.partnerId, -rest)))
                return false;
            return true;
        }
        }
        // Any other type value fails without calling Fail.
        return false;
    }

private:
    // A collection settles what a customer owes, every other kind what the
    // shop owes a supplier (a processor is one).
    posting::PartnerBalance owed() const
    {
        return m_k.moneyIn ? posting::PartnerBalance::Receivable : posting::PartnerBalance::Payable;
    }
    posting::PartnerBalance prepaid() const
    {
        return m_k.moneyIn ? posting::PartnerBalance::Advance : posting::PartnerBalance::Prepaid;
    }

    // These members are references only: a Save must not outlive the SaveContext, database and
    // kind it was built from.
    documents::SaveContext& m_save;
    data::Database& m_db;
    const SettlementKind& m_k;
};

} // namespace

bool SavePayment(shell::Session& session, const SettlementKind& kind, PaymentHeader& header,
                 const std::vector<AllocationRow>& rows, const QString& storedNumber)
{
    // Refusals before Begin happen outside any transaction and write nothing.
    documents::SaveContext context(session);
    if (!money::AmountInBounds(header.amount)) {
        context.Refuse(Texts::AmountInvalid);
        return false;
    }
    // The caller's header keeps the rounded amount even if the save is refused later.
    header.amount = RoundCents(header.amount);
    // A payment of nothing moves no money and settles nothing: a slip.
    if (money::SameCents(header.amount, 0)) {
        context.Refuse(Texts::AmountZero);
        return false;
    }
    // A kind without advances (the processing payment) is always saved as a payment of open
    // documents, whatever type the window sent.
    if (kind.prepaidColumn.isEmpty())
        header.type = PayOpenDocuments;
    // An advance skips the sum check. Every other type must match its ticked total to the cent:
    // for example, 100.00 against rows of 60 and 39.99 is refused.
    if (header.type != PayInAdvance && !money::SameCents(TickedTotal(rows), header.amount)) {
        context.Refuse(kind.sumMismatch);
        return false;
    }

    Save save(context, kind);
    if (!context.Begin(kind.writeHeader))
        return false;
    data::Database& db = session.Db();
    // Counts the rows in the table that have this key; a count above zero means the choice still
    // exists.
    const auto exists = [&db](const QString& table, const QString& key, int id) {
        return db.ScalarInt(QStringLiteral("select count(*) from %1 where %2=?").arg(table, key), {id}) > 0;
    };
    // The window's choices must still exist now.
    if (!exists(kind.partnerTable, kind.partnerKey, header.partnerId))
        return save.Fail(documents::Texts::KeyGone(kind.moneyIn ? QStringLiteral("客户") : QStringLiteral("供应商")));
    if (!exists(QStringLiteral("现金银行"), QStringLiteral("帐户ID"), header.accountId))
        return save.Fail(documents::Texts::KeyGone(QStringLiteral("帐户")));

    // An advance posts no allocations, even if some rows are ticked.
    std::vector<AllocationRow> posted = header.type == PayInAdvance ? std::vector<AllocationRow>{} : rows;
    if (!storedNumber.isEmpty()) {
        const std::optional<StoredPayment> stored = save.LoadStored(storedNumber);
        if (!stored)
            return save.Fail(documents::Texts::DocumentGone);
        // Compares loadedStamp with the stored version; an empty stamp skips the check.
        if (!context.CheckStored(data::Kind(kind.prefix), storedNumber, header.loadedStamp))
            return false;
        // Refused after the stamp check and before anything is given back.
        if (stored->type == UseAdvance)
            return save.Fail(kind.storedOffsetRefused);
        std::map<QString, double> storedDue;
        if (!save.GiveBack(storedNumber, *stored, storedDue))
            return false;
        // A reloaded row shows the document's total; the amount that was due
        // when the allocation was first made stays as it was stored.
        for (AllocationRow& r : posted) {
            const auto it = storedDue.find(r.document);
            if (it != storedDue.end())
                r.due = it->second;
        }
    }
    // Runs after the give-back, so the documents this payment settled before already have its old
    // allocations returned when their open amounts are read.
    if (!save.CheckAllocations(header.partnerId, posted))
        return false;

    // Works on a copy, so the caller's number and stamp change only after a commit; FreeNumber may
    // give h.number a different value.
    PaymentHeader h = header;
    if (!context.FreeNumber(kind.table, h.number, h.date, storedNumber))
        return false;
    // The header row is written before posting, and the allocations carry the same number.
    if (!save.WriteHeader(h, storedNumber) || !save.Post(h, posted))
        return false;
    if (!context.Commit(kind.writeHeader))
        return false;
    header.number = h.number;
    // Stores the stamp of the version just committed, so the window's next save checks against it.
    header.loadedStamp = documents::StoredStamp(db, data::Kind(kind.prefix), h.number);
    return true;
}

// There is no Begin or Commit here: the caller's transaction rolls back every step if one of them
// fails.
bool DeletePayment(documents::SaveContext& context, const SettlementKind& kind, const QString& number)
{
    Save save(context, kind);
    const std::optional<StoredPayment> stored = save.LoadStored(number);
    if (!stored)
        return save.Fail(documents::Texts::DocumentGone);
    if (!save.Deletable(*stored))
        return false;
    // The settled documents are listed before GiveBack changes this payment's allocations, and
    // ReopenSettled gets that list.
    const QStringList settled = SettledDocuments(context.Db(), number);
    std::map<QString, double> storedDue;
    // The order is give back, reopen, then delete the header row; && stops at the first failure.
    return save.GiveBack(number, *stored, storedDue) && ReopenSettled(context, kind.allocation, settled) &&
           save.Changing(QStringLiteral("delete from %1 where 单号=?").arg(kind.table), {number},
                         documents::Texts::DeleteFailed);
}

std::optional<PaymentHeader> LoadPayment(data::Database& db, const SettlementKind& kind, const QString& number)
{
    data::RecordSet rs(db);
    // A literal 0 keeps the amount at column index 8 for kinds without a stored amount.
    const QString amountColumn = kind.storesAmount ? QStringLiteral("金额") : QStringLiteral("0");
    rs.OpenRecordSet(QStringLiteral("select 单号, 日期, %1, %2, %3, 帐户ID, 员工ID, 备注, %4 from %5 where 单号=?")
                         .arg(kind.partnerColumn, kind.typeColumn, kind.methodColumn, amountColumn, kind.table),
                     data::RecordSet::Sql, {number});
    if (rs.IsEOF())
        return std::nullopt;
    PaymentHeader h;
    h.number = rs.Value(0).toString();
    // Only the first ten characters are parsed as an ISO date, as in ListOpenDocuments.
    h.date = QDate::fromString(rs.Value(1).toString().left(10), Qt::ISODate);
    h.partnerId = rs.Value(2).toInt();
    h.type = rs.Value(3).toInt();
    h.method = rs.Value(4).toInt();
    h.accountId = rs.Value(5).toInt();
    h.salespersonId = rs.Value(6).toInt();
    h.remark = rs.Value(7).toString();
    h.amount = RoundCents(rs.Value(8).toDouble());
    // Without a stored amount (the processing payment), the amount is the total of 实收付金额 in 收付款明细表
    // under this number.
    if (!kind.storesAmount)
        h.amount = RoundCents(db.ScalarDouble(
            QStringLiteral("select total(实收付金额) from 收付款明细表 where 单号=?"), {number}));
    return h;
}

} // namespace trade::payments
