/*
 * Keeps the frequent label receivers in table 发货标签 and builds the text lines of a shipping label.
 * Receivers are read in ID order, added one name at a time after a duplicate check, and removed
 * together in one SaveContext transaction. LabelLines gets the receiver's phone, mobile and
 * address from receiverContact, which uses the kept 单位类型 to choose whether the customer or the
 * supplier table is searched first. It pairs them with the sender fields from the company
 * settings.
 */
#include "warehouse/repairs/LabelBook.h"

#include "data/Database.h"
#include "documents/SaveContext.h"
#include "shell/options/CompanySettings.h"
#include "warehouse/repairs/RepairTexts.h"

namespace warehouse::repairs {

std::vector<LabelReceiver> LabelReceivers(data::Database& db)
{
    std::vector<LabelReceiver> receivers;
    db.ForEachRow(QStringLiteral("select 收货单位, 单位类型 from 发货标签 order by ID"), {},
                  [&receivers](const data::StatementRow& row) {
                      // Any stored type other than CustomerReceiver is read as SupplierReceiver.
                      receivers.push_back({row.Text(0), row.Int(1) == CustomerReceiver ? CustomerReceiver
                                                                                       : SupplierReceiver});
                  });
    return receivers;
}

bool AddLabelReceiver(data::Database& db, const QString& name, ReceiverType type)
{
    // An empty name, or one already kept under exactly that spelling, is refused without writing
    // anything.
    if (name.isEmpty() || db.ScalarInt(QStringLiteral("select count(*) from 发货标签 where 收货单位=?"), {name}) > 0)
        return false;
    return db.ExecuteSql(QStringLiteral("insert into 发货标签 (收货单位, 单位类型) values (?, ?)"), {name, int(type)});
}

bool RemoveLabelReceivers(shell::Session& session, const QStringList& names)
{
    documents::SaveContext save(session);
    if (!save.Begin({}))
        return false;
    // The first delete that fails returns false at once, without reaching Commit.
    for (const QString& name : names)
        if (!save.Execute(QStringLiteral("delete from 发货标签 where 收货单位=?"), {name}, {}))
            return false;
    return save.Commit({});
}

QString LabelFieldCaption(LabelField field)
{
    static const QStringList captions{
        QStringLiteral("收货单位"), QStringLiteral("收货人"),   QStringLiteral("收货方电话"), QStringLiteral("收货方手机"),
        QStringLiteral("收货方地址"), QStringLiteral("发货单位"), QStringLiteral("发货人"),     QStringLiteral("发货方电话"),
        QStringLiteral("发货方手机"), QStringLiteral("发货方地址")};
    // value() gives an empty string for an index outside the list, for example LabelFieldCount.
    return captions.value(field);
}

namespace {

struct Contact {
    QString phone;
    QString mobile;
    QString address;
};

// The receiver's record: the supplier or customer of that name, by the
// type it was kept with (a supplier first when it is not kept).
Contact receiverContact(data::Database& db, const QString& name)
{
    // An invalid result means the name is not kept, which sends the search to suppliers first.
    const QVariant kept = db.Scalar(QStringLiteral("select 单位类型 from 发货标签 where 收货单位=?"), {name});
    const auto read = [&db, &name](const QString& sql) {
        Contact c;
        bool found = false;
        db.ForEachRow(sql, {name}, [&](const data::StatementRow& row) {
            c = {row.Text(0), row.Text(1), row.Text(2)};
            found = true;
        });
        return std::pair{found, c};
    };
    // The supplier query returns '' for the mobile, so a supplier match always has an empty
    // mobile; when names repeat, the lowest ID wins.
    const QString supplier = QStringLiteral("select 电话, '', 地址 from 供应商资料 where 名称=? order by 供应商ID limit 1");
    const QString customer = QStringLiteral("select 电话, 手机, 地址 from 客户资料 where 名称=? order by 客户ID limit 1");
    const bool customerFirst = kept.isValid() && kept.toInt() == CustomerReceiver;
    const auto first = read(customerFirst ? customer : supplier);
    // When neither table holds the name, the second read's default Contact is returned, so all
    // three fields print empty.
    return first.first ? first.second : read(customerFirst ? supplier : customer).second;
}

} // namespace

QStringList LabelLines(data::Database& db, const shell::CompanySettings& company, const QString& receiver,
                       const std::vector<bool>& chosen)
{
    const Contact to = receiverContact(db, receiver);
    // Indexed by LabelField; 收货人 and 发货方手机 have no source here and stay empty.
    const QString values[LabelFieldCount] = {receiver,     QString(),        to.phone,      to.mobile,
                                             to.address,   company.companyName, company.manager, company.phone,
                                             QString(),    company.address};
    QStringList lines{Texts::SendTo + receiver};
    // A chosen vector shorter than LabelFieldCount leaves the remaining fields unchosen:
    // {true,false,true} gives the 发至 line, then the 收货单位 line and the 收货方电话 line.
    for (int f = 0; f < LabelFieldCount; ++f)
        if (f < int(chosen.size()) && chosen[size_t(f)])
            lines << LabelFieldCaption(LabelField(f)) + QStringLiteral("：") + values[f];
    return lines;
}

} // namespace warehouse::repairs
