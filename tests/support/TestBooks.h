#pragma once

#include "ScriptedMessages.h"
#include "data/Database.h"
#include "shell/Session.h"

#include <QTemporaryDir>

#include <memory>

// A fresh set of books in a temporary folder: the schema with the starting
// records of new books, an open connection, scripted message boxes and a
// session logged in as "管理员" on a fixed work date.
class TestBooks {
public:
    TestBooks();
    ~TestBooks();

    bool IsValid() const { return m_valid; }
    QString Dir() const { return m_dir.path() + QLatin1Char('/'); }

    data::Database db;
    ScriptedMessages messages;
    std::unique_ptr<shell::Session> session;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};
