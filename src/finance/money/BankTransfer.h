#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace data {
class Database;
}
namespace documents {
class SaveContext;
}
namespace shell {
class Session;
}

namespace finance {

// "银行存取款": money moved between two of the shop's own accounts.
struct BankTransfer {
    QString number;
    QDate date;
    int fromAccountId = 0;  // 转出帐户ID
    int toAccountId = 0;    // 转入帐户ID
    int handlerId = 0;      // 员工ID
    QString amountText;     // 金额 as typed, parsed once by the rules
    QString remark;
    QString loadedStamp;    // of the stored transfer as the window showed it; a save refuses when it changed
};

// Saves in one transaction: a stored transfer (storedNumber not empty)
// first gives its stored amount back to its stored accounts and keeps its
// number; then the amount leaves the source account and enters the target
// (each with its parent account). Refused before anything is written: an
// amount that is empty or not a number, not above zero or below a cent;
// the same account on both sides.
// Returns the number stored under, or nullopt after the refusal or failure
// has been shown.
std::optional<QString> SaveBankTransfer(shell::Session& session, const BankTransfer& transfer,
                                         const QString& storedNumber = {});

// The stored transfer; nullopt when no transfer has the number.
std::optional<BankTransfer> LoadBankTransfer(data::Database& db, const QString& number);

// What a stored transfer posted (its amount to the cent), for taking it back.
struct PostedTransfer {
    QDate date;
    int from = 0;
    int to = 0;
    double amount = 0;
};
std::optional<PostedTransfer> LoadPostedTransfer(data::Database& db, const QString& number);
// Takes back what a stored transfer posted: the amount returns from the
// target account to the source (each with its parent account).
bool ReverseTransfer(documents::SaveContext& save, const PostedTransfer& stored);

// A transfer the daily reconciliation asks for: the amount moves from one
// account into the other; the transfer window opens prefilled with it.
struct TransferRequest {
    int fromAccountId = 0;
    int toAccountId = 0;
    double amount = 0;
};

} // namespace finance
