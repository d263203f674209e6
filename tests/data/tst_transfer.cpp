/*
 * Copies books from a server to a file and from a file to a server, and checks that nothing is
 * lost. addRecords writes a warehouse, a goods row with a stock of 0.1 + 0.2, and an employee with
 * a leap-day date and a bool. contents() reduces a database to per-table row counts plus those
 * figures, so a single QCOMPARE shows any difference between the two sides. Both tests skip unless
 * TestBooks runs on a server, and each then runs the full books check on the copy.
 */
#include "TestBooks.h"
#include "data/BooksCheck.h"
#include "data/BooksTransfer.h"
#include "data/Schema.h"
#include "data/SchemaOutline.h"
#include "data/ServerBooks.h"

#include <QtTest>

namespace {

// Rows per table of the program, and a few figures, as one comparable list.
QStringList contents(data::Database& db)
{
    QStringList out;
    // Tables of the schema that a database lacks are left out of its list, so the two lists then
    // differ by that entry.
    for (const auto& entry : data::OwnSchema().tables)
        if (db.HasTable(entry.first))
            out << entry.first + QLatin1Char('=') +
                       QString::number(db.ScalarInt(QStringLiteral("select count(*) from %1").arg(entry.first)));
    out << db.ScalarText(QStringLiteral("select 仓库名称 from 仓库资料 order by 仓库ID desc limit 1"))
        << QString::number(db.ScalarDouble(QStringLiteral("select 总库存量 from 货品资料 where 货品编码='T1'")), 'g', 17)
        << db.ScalarText(QStringLiteral("select 入职日期 from 员工资料 where 员工姓名='甲'"))
        << QString::number(db.ScalarInt(QStringLiteral("select 在职 from 员工资料 where 员工姓名='甲'")));
    return out;
}

void addRecords(data::Database& db)
{
    QVERIFY(db.ExecuteSql(QStringLiteral("insert into 仓库资料 (仓库名称) values ('后仓')")));
    QVERIFY(db.ExecuteSql(QStringLiteral("insert into 货品资料 (货品编码, 货品名称, 基本单位, 总库存量) values ('T1', '货品', '个', ?)"),
                          {0.1 + 0.2}));
    QVERIFY(db.ExecuteSql(QStringLiteral("insert into 员工资料 (员工姓名, 入职日期, 在职) values ('甲', ?, ?)"),
                          {QDate(2024, 2, 29), true}));
}

} // namespace

// Books moved between a books file and a server keep every row, key and
// figure, and pass the books check on both sides.
class TestTransfer : public QObject {
    Q_OBJECT

private slots:
    void serverBooksToFile()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        if (!books.OnServer())
            QSKIP("books on a server only");
        addRecords(books.db);
        const QString path = books.Dir() + QStringLiteral("copy.bdb");
        QString why;
        QVERIFY2(data::CopyServerBooksToFile(books.db, path, {}, &why), qPrintable(why));
        data::Database file;
        QVERIFY(file.OpenDatabase(path));
        QCOMPARE(contents(file), contents(books.db));
        QVERIFY(data::CheckBooksFile(path, data::CheckDepth::Full).sound);
    }

    void fileBooksToServer()
    {
        TestBooks server;
        QVERIFY(server.IsValid());
        if (!server.OnServer())
            QSKIP("books on a server only");
        QTemporaryDir dir;
        QVERIFY(data::Schema::EnsureBooks(dir.path()));
        data::Database local;
        QVERIFY(local.OpenDatabase(dir.filePath(QStringLiteral("date/date.bdb"))));
        addRecords(local);

        // The process id makes the database name unique per run, so runs side by side do not share
        // a target.
        const QString target = QStringLiteral("belvo_moved_%1").arg(QCoreApplication::applicationPid());
        QVERIFY(data::ServerBooks::CreateDatabase(TestBooks::TestServer(), target));
        const QString address = data::ServerBooks::WithDatabase(TestBooks::TestServer(), target);
        QString why;
        qint64 lastCopied = -1;
        // The progress callback keeps the last copied count, which must end up above zero.
        QVERIFY2(data::CopyBooksToServer(local, address, [&](qint64 copied, qint64) { lastCopied = copied; return true; },
                                         &why),
                 qPrintable(why));
        {
            data::Database moved;
            QVERIFY(moved.OpenDatabase(address));
            QCOMPARE(contents(moved), contents(local));
            QVERIFY(lastCopied > 0);
            const data::BooksVerdict verdict = data::CheckBooks(moved, data::CheckDepth::Full);
            QVERIFY2(verdict.sound, qPrintable(verdict.reason));
            // New records take keys after the copied ones.
            QVERIFY(moved.ExecuteSql(QStringLiteral("insert into 仓库资料 (仓库名称) values ('新仓')")));
            // The next key follows the largest copied key, so the server's key sequence was moved
            // past the copied rows.
            QCOMPARE(moved.LastInsertId(), local.ScalarInt(QStringLiteral("select max(仓库ID) from 仓库资料")) + 1);
            // Books already there are never overwritten.
            QVERIFY(!data::CopyBooksToServer(local, address));
        }
        QVERIFY(data::ServerBooks::DropDatabase(TestBooks::TestServer(), target));
    }
};

QTEST_MAIN(TestTransfer)
#include "tst_transfer.moc"
