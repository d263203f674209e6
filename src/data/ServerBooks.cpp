/*
 * Manages the server databases that hold books. Database names are checked against a fixed pattern
 * before they are placed into CREATE or DROP statements, and each statement runs on a new
 * connection to the address given. The address helpers rewrite the URL path, or strip the password
 * and query for display. EnsureBooks treats the presence of the table 员工类别 as a sign that books
 * are already there.
 */
#include "data/ServerBooks.h"

#include "data/Database.h"
#include "data/Schema.h"

#include <QRegularExpression>
#include <QUrl>

namespace data::ServerBooks {

namespace {

bool fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// Database names are the program's own; anything else is refused rather
// than quoted into a statement.
bool plainName(const QString& name)
{
    // For example "books_2" passes, while "Books", a name starting with a digit, or one longer
    // than 63 characters is refused.
    static const QRegularExpression form(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return form.match(name).hasMatch();
}

bool runOnServer(const QString& address, const QString& sql, QString* error)
{
    Database db;
    if (!db.OpenOrCreate(address))
        return fail(error, db.LastError());
    if (!db.ExecuteSql(sql))
        return fail(error, db.LastError());
    return true;
}

} // namespace

QString WithDatabase(const QString& address, const QString& database)
{
    QUrl url(address);
    url.setPath(QLatin1Char('/') + database);
    return url.toString();
}

QString DisplayName(const QString& address)
{
    QUrl url(address);
    url.setPassword(QString());
    url.setQuery(QString());
    return url.toString();
}

bool CreateDatabase(const QString& address, const QString& name, QString* error)
{
    if (!plainName(name))
        return fail(error, QStringLiteral("bad database name"));
    // Copying template0 gives an empty database whose encoding can be set to UTF8, whatever the
    // server's default template holds.
    return runOnServer(address, QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(name),
                       error);
}

bool DropDatabase(const QString& address, const QString& name, QString* error)
{
    if (!plainName(name))
        return fail(error, QStringLiteral("bad database name"));
    // IF EXISTS makes a missing database succeed. FORCE has the server end other sessions on that
    // database before dropping it.
    return runOnServer(address, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name), error);
}

bool EnsureBooks(const QString& address, QString* error, const QString& password)
{
    Database db;
    if (!db.OpenOrCreate(address, password))
        return fail(error, db.LastError());
    // Only the table's presence is tested; books with any contents are left alone.
    if (db.HasTable(QStringLiteral("员工类别")))
        return true;
    if (!Schema::CreateNewBooks(db))
        return fail(error, db.LastError());
    return true;
}

} // namespace data::ServerBooks
