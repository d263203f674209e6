/*
 * Builds the books for one test. The session is created first and pointed at the temporary folder
 * as 管理员 on a fixed work date, so `session` is set even when setup later fails. Then either a
 * books file is made with Schema::EnsureBooks and opened, or, when TestServer names a server, a
 * database of its own is created there. m_valid records whether every step succeeded, and the
 * destructor closes the connection and drops any server database.
 */
#include "TestBooks.h"

#include "data/Schema.h"
#include "data/ServerBooks.h"

#include <QCoreApplication>

QString TestBooks::TestServer() { return qEnvironmentVariable("BELVO_TEST_SERVER"); }

TestBooks::TestBooks()
{
    session = std::make_unique<shell::Session>(db, messages);
    session->RunDir = Dir();
    session->CurrentOperator = QStringLiteral("管理员");
    session->WorkDate = QDate(2024, 5, 1);
    if (!m_dir.isValid())
        return;
    const QString server = TestServer();
    if (server.isEmpty()) {
        m_valid = data::Schema::EnsureBooks(Dir()) && db.OpenDatabase(session->DatabasePath());
        return;
    }
    static int made = 0;
    // The process id and a per-process counter make each instance's database name distinct, so
    // parallel runs and several TestBooks in one process never collide.
    m_serverDatabase = QStringLiteral("belvo_t%1_%2").arg(QCoreApplication::applicationPid()).arg(++made);
    QString why;
    m_valid = data::ServerBooks::CreateDatabase(server, m_serverDatabase, &why) &&
              data::ServerBooks::EnsureBooks(Address(), &why) && db.OpenDatabase(Address());
    if (!m_valid)
        qWarning("TestBooks: books on %s not made: %s", qPrintable(Address()), qPrintable(why + db.LastError()));
}

TestBooks::~TestBooks()
{
    db.CloseDatabase();
    if (OnServer())
        data::ServerBooks::DropDatabase(TestServer(), m_serverDatabase);
}

QString TestBooks::Address() const
{
    return OnServer() ? data::ServerBooks::WithDatabase(TestServer(), m_serverDatabase) : session->DatabasePath();
}
