#pragma once

#include <QString>

#include <optional>

namespace shell {

inline const QString kLocalBooks = QStringLiteral("本机帐本");
inline const QString kServerBooks = QStringLiteral("服务器帐本 %1");
inline const QString kAddressHasPassword =
    QStringLiteral("服务器地址里不能写密码：密码在登录时输入，或由本机用户的 ~/.pgpass 文件提供。");
inline const QString kNotServerAddress =
    QStringLiteral("服务器地址应为 postgresql://用户@主机:端口/数据库 的形式。");

// Books on a PostgreSQL server, as the shopkeeper names them: host, port,
// database and user. The password is never part of it.
struct ServerChoice {
    QString host;
    int port = 5432;
    QString database;
    QString user;

    // postgresql://user@host:port/database
    QString Address() const;
};

// Reads postgresql://user@host[:port]/database (or postgres://). An address
// that carries a password is refused: a password is asked at login or read
// from ~/.pgpass, never kept in a setting or a command line.
std::optional<ServerChoice> ParseServerAddress(const QString& address, QString* error = nullptr);

// "本机帐本", or "服务器帐本 user@host:port/database" for the status bar and
// the login window.
QString BooksName(const QString& serverAddress);

// The books chosen in 选项.ini of runDir (section 帐套, key 服务器): a
// server address, or empty for the books file beside the program.
QString ReadChosenServer(const QString& optionsPath);
bool WriteChosenServer(const QString& optionsPath, const QString& serverAddress);

} // namespace shell
