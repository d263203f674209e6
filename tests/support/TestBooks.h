#pragma once

#include "ScriptedMessages.h"
#include "data/Database.h"
#include "shell/Session.h"

#include <QTemporaryDir>

#include <memory>

// A fresh set of books in a temporary folder: the schema with the starting
// records of new books, an open connection, scripted message boxes and a
// session logged in as "管理员" on a fixed work date.
//
// When BELVO_TEST_SERVER names a PostgreSQL server (scripts/test starts a
// private one for a second pass), the books are a fresh database of their
// own on it instead of the books file, dropped again at the end; the
// temporary folder still holds the settings files.
class TestBooks {
public:
    TestBooks();
    ~TestBooks();

    bool IsValid() const { return m_valid; }
    QString Dir() const { return m_dir.path() + QLatin1Char('/'); }
    // The address of the books: their file, or their database on the server.
    QString Address() const;
    bool OnServer() const { return !m_serverDatabase.isEmpty(); }
    // The server the suite runs against (empty for books files).
    static QString TestServer();

    data::Database db;
    ScriptedMessages messages;
    std::unique_ptr<shell::Session> session;

private:
    QTemporaryDir m_dir;
    QString m_serverDatabase;
    bool m_valid = false;
};
