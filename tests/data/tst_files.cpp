// The books file among other programs: one program at a time, text files
// from Chinese Windows, and a write that the disk refuses.

#include "TestBooks.h"
#include "data/BooksLock.h"
#include "data/TextDecoding.h"

#include <QProcess>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <utime.h>

namespace {

QByteArray gb18030(const QString& text)
{
    QStringEncoder encode("GB18030");
    return encode(text);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool makeOld(const QString& path)
{
    const time_t t = QDateTime::currentDateTime().addDays(-2).toSecsSinceEpoch();
    utimbuf times{t, t};
    return utime(QFile::encodeName(path).constData(), &times) == 0;
}

} // namespace

class TestFiles : public QObject {
    Q_OBJECT

private slots:
    void decodeText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        const QString chinese = QStringLiteral("[默认]\r\n操作员=营业员\r\n");
        QTest::newRow("UTF-8") << chinese.toUtf8() << chinese;
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF") + chinese.toUtf8() << chinese;
        QTest::newRow("GBK from Chinese Windows") << gb18030(chinese) << chinese;
        // Characters outside GBK take four bytes in GB18030.
        const QString rare = QStringLiteral("仓库=𠀀号库€");
        QTest::newRow("GB18030 four-byte characters") << gb18030(rare) << rare;
        QTest::newRow("plain ASCII") << QByteArray("a=1\n") << QStringLiteral("a=1\n");
    }
    void decodeText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(data::DecodeText(bytes), text);
    }

    void secondProgramIsRefused()
    {
        QTemporaryDir dir;
        const QString books = dir.filePath(QStringLiteral("date.bdb"));
        data::BooksLock first(books);
        QVERIFY(first.TryLock());
        data::BooksLock second(books);
        QVERIFY(!second.TryLock());
        QVERIFY(!second.CannotWrite());
        QCOMPARE(second.HolderPid(), QCoreApplication::applicationPid());

        // However long the first has held them (Qt's own default would take
        // a lock older than 30 seconds over).
        QVERIFY(makeOld(first.LockPath()));
        QVERIFY(!second.TryLock());
    }

    void lockOfAProgramThatDiedIsTakenOver()
    {
        QTemporaryDir dir;
        const QString books = dir.filePath(QStringLiteral("date.bdb"));
        QProcess gone;
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForFinished());
        const qint64 pid = gone.processId() ? gone.processId() : 999999;
        // As QLockFile writes it: pid, program, host.
        QVERIFY(writeFile(books + QStringLiteral(".lock"),
                          QByteArray::number(pid) + "\nbelvo\n" + QSysInfo::machineHostName().toUtf8() + "\n"));
        data::BooksLock lock(books);
        QVERIFY(lock.TryLock());
    }

    void fullDiskIsReportedOncePerSave()
    {
        TestBooks books;
        if (books.OnServer())
            QSKIP("a full disk is made by shrinking a books file");
        QVERIFY(books.IsValid());
        data::Database& db = books.db;
        std::vector<data::StorageFailure> reported;
        db.SetStorageFailureHandler([&reported](data::StorageFailure f) { reported.push_back(f); });
        // No page may be added: as a disk with no space left.
        const qint64 pages = db.ScalarInt(QStringLiteral("PRAGMA page_count"));
        QVERIFY(db.ExecuteSql(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
        const QString remark(8000, QLatin1Char('x'));
        {
            data::Transaction tx(db);
            QVERIFY(tx.Begun());
            for (int i = 0; i < 3; ++i)
                QVERIFY(!db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称, 备注) values (?, ?)"), {i, remark}));
            QCOMPARE(db.LastErrorCode() & 0xff, 13); // SQLITE_FULL
        }
        QCOMPARE(reported, std::vector<data::StorageFailure>{data::StorageFailure::DiskFull});
        // A write outside a save is an action of its own and is reported again.
        QVERIFY(!db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称, 备注) values ('x', ?)"), {remark}));
        QCOMPARE(reported.size(), size_t(2));
        // Other failures are the save's own business.
        QVERIFY(!db.ExecuteSql(QStringLiteral("insert into 没有的表 values (1)")));
        QCOMPARE(reported.size(), size_t(2));
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
