#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace data {
class Database;
}
namespace shell {
class Session;
}

namespace documents {

class SaveContext;

// What the question before a delete names, and what the log keeps.
struct DeletionSummary {
    QDate date;
    QString partner;  // customer, supplier, account…; empty when none
    double total = 0;
    // Repair documents move goods counts, not money: their total is a
    // quantity, named as such and logged as no money.
    bool quantity = false;
};

// How a document kind is deleted. `remove` runs inside the delete's
// transaction: it takes back exactly what the stored document posted
// (stock, cost, money, partner balances, open amounts) and removes its
// header, lines and allocations.
struct DocumentDeleter {
    std::function<std::optional<DeletionSummary>(data::Database& db, const QString& number)> describe;
    std::function<bool(SaveContext& save, const QString& number)> remove;
};

// Each rules library registers the kinds it can delete, by prefix.
void RegisterDeleter(const QString& prefix, DocumentDeleter deleter);
const DocumentDeleter* DeleterOf(const QString& prefix);

// The document that holds this one through an allocation (a payment,
// collection, processing payment or repair return allocated to it, an
// assembly that used a processing requisition): its window caption and
// number, or nullopt when none does.
struct Holder {
    QString caption;
    QString number;
};
std::optional<Holder> HolderOf(data::Database& db, const QString& number);

// 删除单据: refuses while another document holds it (saying which), asks
// first (否 by default, naming number, partner and total), then in one
// transaction takes back what the document posted, removes it and records
// the deletion in 删除记录. True when deleted.
bool DeleteStoredDocument(shell::Session& session, const QString& number);

// One deletion as 删除记录 keeps it.
struct DeletedDocument {
    QString number;
    QString kind;      // the caption of its window
    QDate date;
    QString partner;
    double total = 0;
    QString operatorName;
    QString deletedAt; // yyyy-MM-dd HH:mm:ss
};
// Newest first; empty for books that never deleted a document.
std::vector<DeletedDocument> DeletionLog(data::Database& db);

} // namespace documents
