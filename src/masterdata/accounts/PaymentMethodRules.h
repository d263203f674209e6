#pragma once

#include <QString>
#include <QStringList>

namespace data {
class Database;
}

namespace masterdata::accounts {

// The three ways of paying, in the order of the window's list. Only the
// last two move money and so have a default account.
QStringList PaymentMethodNames();
inline const QString OnAccountMethod = QStringLiteral("挂帐");

// Writes the three method rows into an empty table (new books); a table
// that holds rows is left as it is, however many it holds.
bool EnsurePaymentMethods(data::Database& db);

// The default account's key and name of a method, found by the method's
// name; 0 and empty text when it has none or the account is gone.
int DefaultAccountId(data::Database& db, const QString& method);
QString DefaultAccountNameOf(data::Database& db, const QString& method);

// Sets the default account of a method (found by name). "挂帐" moves no
// money and takes none: false.
bool SetDefaultAccount(data::Database& db, const QString& method, int accountId);

} // namespace masterdata::accounts
