#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace data {
class Database;
}
namespace shell {
struct CompanySettings;
class Session;
}

namespace warehouse::repairs {

// 发货标签.单位类型 of a frequent receiver.
enum ReceiverType { SupplierReceiver = -1, CustomerReceiver = 1 };

struct LabelReceiver {
    QString name;  // 收货单位
    int type = SupplierReceiver;
};

// The frequent receivers in the order they were added.
std::vector<LabelReceiver> LabelReceivers(data::Database& db);

// Keeps a receiver for the next labels unless one of that exact name is
// kept already; true when it was added.
bool AddLabelReceiver(data::Database& db, const QString& name, ReceiverType type);

// Forgets the named receivers; false when the books could not be written.
bool RemoveLabelReceivers(shell::Session& session, const QStringList& names);

// The fields a label may carry, in the order of the check boxes.
enum LabelField {
    ReceiverName, ReceiverPerson, ReceiverPhone, ReceiverMobile, ReceiverAddress,
    SenderName, SenderPerson, SenderPhone, SenderMobile, SenderAddress,
    LabelFieldCount
};
QString LabelFieldCaption(LabelField field);

// The lines of a label: "发至：" + the receiver, then one "caption：value"
// line per chosen field. The receiver's phone, mobile and address come from
// its supplier or customer record, the sender's from the company settings;
// a field the books do not hold is printed with an empty value, to be
// written in by hand.
QStringList LabelLines(data::Database& db, const shell::CompanySettings& company, const QString& receiver,
                       const std::vector<bool>& chosen);

} // namespace warehouse::repairs
