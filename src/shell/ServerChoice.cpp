/*
 * Reads, writes and displays the choice of server-held books. ParseServerAddress validates every
 * address. BooksName, ReadChosenServer and WriteChosenServer all go through it, so text that does
 * not parse means the local books.
 */
#include "shell/ServerChoice.h"

#include "shell/IniFile.h"

#include <QUrl>

namespace shell {

namespace {

const QString kSection = QStringLiteral("帐套");
const QString kServerKey = QStringLiteral("服务器");

// The error text is written only when the caller passed somewhere to put it.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

// The port is always written, even the default. FullyEncoded percent-encodes the user name and the
// database name.
QString ServerChoice::Address() const
{
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user);
    url.setHost(host);
    url.setPort(port);
    url.setPath(QLatin1Char('/') + database);
    return url.toString(QUrl::FullyEncoded);
}

std::optional<ServerChoice> ParseServerAddress(const QString& address, QString* error)
{
    // Surrounding spaces are trimmed, and the scheme is compared without regard to case. A path
    // shorter than 2 characters has no database name, since "/" alone is refused.
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres")) ||
        url.host().isEmpty() || url.path().size() < 2 || url.hasQuery() || url.hasFragment()) {
        fail(error, kNotServerAddress);
        return std::nullopt;
    }
    if (!url.password().isEmpty()) {
        fail(error, kAddressHasPassword);
        return std::nullopt;
    }
    ServerChoice books;
    books.host = url.host();
    books.port = url.port(5432);
    books.database = url.path().mid(1);
    books.user = url.userName();
    // A database name containing '/' is refused, as in "/a/b".
    if (books.database.contains(QLatin1Char('/')) || books.port <= 0) {
        fail(error, kNotServerAddress);
        return std::nullopt;
    }
    return books;
}

// For user "u", host "h", port 5432 and database "d", the label reads "u@h:5432/d". Without a user
// the "@" part is left out.
QString BooksName(const QString& serverAddress)
{
    const auto books = ParseServerAddress(serverAddress);
    if (!books)
        return kLocalBooks;
    const QString who = books->user.isEmpty() ? QString() : books->user + QLatin1Char('@');
    return kServerBooks.arg(QStringLiteral("%1%2:%3/%4").arg(who, books->host).arg(books->port).arg(books->database));
}

QString ReadChosenServer(const QString& optionsPath)
{
    const QString address = IniFile(optionsPath).Value(kSection, kServerKey);
    // A stored address that no longer parses reads as empty, which means the local books.
    return ParseServerAddress(address) ? address : QString();
}

bool WriteChosenServer(const QString& optionsPath, const QString& serverAddress)
{
    // Empty text is accepted and clears the choice. An invalid address is refused before the file
    // is touched.
    if (!serverAddress.isEmpty() && !ParseServerAddress(serverAddress))
        return false;
    IniFile ini(optionsPath);
    ini.SetValue(kSection, kServerKey, serverAddress);
    return ini.Save();
}

} // namespace shell
