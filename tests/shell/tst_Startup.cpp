// What start-up does with the books before the login: one program at a
// time, leftovers cleared, books that cannot be written or are damaged
// reported, and the newest sound backup offered in place of damaged books.

#include "TestBooks.h"
#include "data/BooksLock.h"
#include "data/DataTexts.h"
#include "data/FileSync.h"
#include "data/Progress.h"
#include "shell/BooksWatch.h"
#include "shell/DailyCopy.h"
#include "shell/Startup.h"
#include "shell/maintenance/MaintenanceTexts.h"

#include <QDir>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utime.h>

using namespace shell;
namespace mt = shell::MaintenanceTexts;

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file and an
// empty file compare the same.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets both the access and the modification time to the given moment in whole seconds, and returns
// false when utime fails.
bool setModified(const QString& path, const QDateTime& when)
{
    const time_t t = when.toSecsSinceEpoch();
    utimbuf times{t, t};
    return utime(QFile::encodeName(path).constData(), &times) == 0;
}

// Overwrites a page in the middle of a books file, as a failing disk would.
bool scramblePage(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    // Only whole 4096-byte pages count. A 40960-byte file has 10 pages, so page 5 is overwritten
    // at offset 20480. Files of four pages or fewer return false, so the caller's QVERIFY fails
    // instead of going on with books that were never damaged.
    const qint64 pages = f.size() / 4096;
    return pages > 4 && f.seek((pages / 2) * 4096) && f.write(QByteArray(4096, '\x6b')) == 4096;
}

// Counts the rows in 客户资料. The tests use it to see whether a write went in or whether restored
// books hold the expected rows.
qint64 customers(data::Database& db) { return db.ScalarInt(QStringLiteral("select count(*) from 客户资料")); }

// Makes a file or folder unwritable even for root; false when the file
// system cannot.
bool setImmutable(const QString& path, bool on)
{
    // O_RDONLY with O_NONBLOCK opens a folder as well as a file, so the same call serves both rows
    // of unwritableBooksAreReported.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return false;
    int flags = 0;
    // The current flags are read first so that only the immutable bit changes. Setting that bit
    // needs the CAP_LINUX_IMMUTABLE capability, so without privilege the second ioctl fails and
    // the function returns false.
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

} // namespace

// Each slot builds its own books in a temporary folder and calls OpenBooksAtStart with a fresh
// BooksLock. The books' messages object records what was shown and asked, and scripted choices
// answer the questions.
class TestStartup : public QObject {
    Q_OBJECT

private:
    // Books with one customer, closed, as they are before a start.
    static void closedBooks(TestBooks& books)
    {
        // A single row in 客户资料 lets later checks tell restored books from new, empty ones.
        QVERIFY(books.IsValid());
        QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称) values ('老客户')")));
        // The books are closed so that OpenBooksAtStart has to open them itself, as it would at a
        // real start.
        books.db.CloseDatabase();
    }

private slots:
    void newBooksAreMadeAndOpened()
    {
        // The folder starts empty, so no books file exists yet and OpenBooksAtStart must make one.
        QTemporaryDir dir;
        data::Database db;
        ScriptedMessages messages;
        Session session(db, messages);
        // RunDir ends with a slash because the paths of these tests are built by appending names
        // straight onto it.
        session.RunDir = dir.path() + QLatin1Char('/');
        data::BooksLock lock(session.DatabasePath());
        data::NoProgress progress;
        QVERIFY(OpenBooksAtStart(session, lock, progress));
        QVERIFY(db.IsOpen());
        QVERIFY(lock.IsLocked());
        // Making new books shows and asks nothing.
        QVERIFY(messages.shown.empty());
        // No group or other read bit may be set on the new books file.
        QCOMPARE(QFile(session.DatabasePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    void secondProgramIsRefused()
    {
        TestBooks books;
        closedBooks(books);
        // The first lock is held by this same process, so the refusal is expected to name this
        // process's own pid.
        data::BooksLock first(books.session->DatabasePath());
        QVERIFY(first.TryLock());
        data::BooksLock second(books.session->DatabasePath());
        data::NoProgress progress;
        // The lock is refused before anything is opened, so the database stays closed.
        QVERIFY(!OpenBooksAtStart(*books.session, second, progress));
        QVERIFY(!books.db.IsOpen());
        QCOMPARE(books.messages.shown.size(), size_t(1));
        QCOMPARE(books.messages.shown[0].title, kBooksInUseTitle);
        QCOMPARE(books.messages.Last(),
                 kBooksInUse.arg(QDir::toNativeSeparators(books.session->DatabasePath()),
                                 kBooksInUseBy.arg(QCoreApplication::applicationPid())));
    }

    void leftoversAreRemoved()
    {
        TestBooks books;
        closedBooks(books);
        // One working file is made in date/ and one in bak/, the two folders start-up is expected
        // to clear.
        const QString date = books.Dir() + QStringLiteral("date");
        const QString bak = books.Dir() + QStringLiteral("bak");
        QVERIFY(QDir().mkpath(bak));
        const QStringList leftovers{data::WorkingName(date, QStringLiteral("incoming")),
                                    data::WorkingName(bak, QStringLiteral("backup"))};
        for (const QString& path : leftovers) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        data::BooksLock lock(books.session->DatabasePath());
        data::NoProgress progress;
        QVERIFY(OpenBooksAtStart(*books.session, lock, progress));
        for (const QString& path : leftovers)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    }

    void unwritableBooksAreReported_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("read-only books file") << false;
        QTest::newRow("read-only books folder") << true;
    }
    void unwritableBooksAreReported()
    {
        QFETCH(bool, folder);
        TestBooks books;
        closedBooks(books);
        // The folder row makes date/ itself unwritable, and the file row makes only the books file
        // unwritable.
        const QString target = folder ? books.Dir() + QStringLiteral("date") : books.session->DatabasePath();
        // The immutable flag stops even root. When the flag cannot be set, plain permissions are
        // used, but those do not stop root, so the row is skipped for root.
        if (!setImmutable(target, true)) {
            if (::geteuid() == 0)
                QSKIP("this file system cannot make a file read-only for root");
            // The folder keeps its execute bit so it can still be entered and the books inside it
            // reached. Only writing is taken away.
            QVERIFY(QFile(target).setPermissions(folder ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner));
        }
        // The immutable bit and the permissions are both undone so that QTemporaryDir can delete
        // the books and the folder when the test ends.
        auto restore = qScopeGuard([&] {
            setImmutable(target, false);
            QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner | (folder ? QFile::ExeOwner : QFile::Permissions()));
        });
        data::BooksLock lock(books.session->DatabasePath());
        data::NoProgress progress;
        QVERIFY(!OpenBooksAtStart(*books.session, lock, progress));
        QCOMPARE(books.messages.shown.size(), size_t(1));
        QCOMPARE(books.messages.shown[0].title, kCannotWriteTitle);
        const QString why = folder ? kFolderReadOnly.arg(QDir::toNativeSeparators(target))
                                   : kFileReadOnly.arg(QDir::toNativeSeparators(target));
        QCOMPARE(books.messages.Last(), kCannotWrite.arg(why));
    }

    // A full disk is named as such, never as a permission.
    void fullDiskIsNamed_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<bool>("full");
        QTest::newRow("nothing left") << qint64(0) << true;
        QTest::newRow("a few blocks") << qint64(8192) << true;
        QTest::newRow("room enough") << qint64(1) << false;
        QTest::newRow("unknown") << qint64(-1) << false;
    }
    void fullDiskIsNamed()
    {
        QFETCH(qint64, free);
        QFETCH(bool, full);
        TestBooks books;
        closedBooks(books);
        const QString path = books.session->DatabasePath();
        const QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
        // A free value of 1 means plenty of room: 100 times kLeastFreeBytes. The rows expect 0 and
        // 8192 bytes to count as a full disk, and -1 (unknown) to give an empty string.
        const qint64 bytes = free == 1 ? kLeastFreeBytes * 100 : free;
        QCOMPARE(WhyBooksNotWritable(path, bytes), full ? kDiskFullAtStart.arg(folder) : QString());
    }

    void damagedBooksOfferTheNewestSoundBackup()
    {
        TestBooks books;
        closedBooks(books);
        Session& s = *books.session;
        // Both backups are copied from the books while they are still sound. Only after that are
        // the newer backup and then the books damaged.
        QVERIFY(QDir().mkpath(s.BackupDir()));
        // An older sound backup, a newer damaged one, and the books damaged.
        const QString sound = s.BackupDir() + QStringLiteral("date-20240428.bak");
        const QString damaged = s.BackupDir() + QStringLiteral("date-20240430.bak");
        QVERIFY(QFile::copy(s.DatabasePath(), sound));
        QVERIFY(QFile::copy(s.DatabasePath(), damaged));
        QVERIFY(scramblePage(damaged));
        // The modification times are what the question lists beside each name, formatted as
        // year-month-day hours:minutes.
        QVERIFY(setModified(sound, QDateTime(QDate(2024, 4, 28), QTime(18, 2))));
        QVERIFY(setModified(damaged, QDateTime(QDate(2024, 4, 30), QTime(19, 15))));
        QVERIFY(scramblePage(s.DatabasePath()));
        // The damaged bytes are saved so the kept copy can be shown to match them exactly.
        const QByteArray damagedBooks = fileBytes(s.DatabasePath());

        data::BooksLock lock(s.DatabasePath());
        data::NoProgress progress;
        // No choice is scripted, so the question's default answer restores the offered backup and
        // start-up succeeds.
        QVERIFY(OpenBooksAtStart(s, lock, progress)); // the offer's default: restore
        QCOMPARE(books.messages.questions.size(), size_t(1));
        const ui::Question& q = books.messages.questions.front();
        QCOMPARE(q.title, mt::DamagedTitle);
        QCOMPARE(q.defaultAnswer, ui::Answer::Yes);
        QVERIFY(q.text.contains(QStringLiteral("已损坏")));
        // Every backup is listed, damaged or not. Only the sound one is offered.
        QVERIFY(q.text.contains(QStringLiteral("date-20240430.bak    2024-04-30 19:15")));
        QVERIFY(q.text.contains(QStringLiteral("date-20240428.bak    2024-04-28 18:02")));
        QVERIFY(q.text.contains(mt::OfferRestore.arg(QStringLiteral("date-20240428.bak"))));
        // The newer backup must appear before the older one in the text.
        QVERIFY(q.text.indexOf(QStringLiteral("date-20240430")) < q.text.indexOf(QStringLiteral("date-20240428")));

        QVERIFY(books.db.IsOpen());
        // quick_check returns "ok" only when the restored books have no damaged pages.
        QCOMPARE(books.db.ScalarText(QStringLiteral("PRAGMA quick_check")), QStringLiteral("ok"));
        QCOMPARE(customers(books.db), 1);
        // The damaged books were kept, as they were, for whoever can mend them.
        const QStringList kept =
            QDir(s.BackupDir()).entryList({mt::KeptBeforeRestore + QStringLiteral("-*.bak")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        QCOMPARE(fileBytes(s.BackupDir() + kept[0]), damagedBooks);
        // The message is compared only as a prefix, so the test does not fix whatever text follows
        // it.
        QVERIFY(books.messages.Last().startsWith(mt::RestoredAtStart.arg(QStringLiteral("date-20240428.bak"), QString())));
    }

    // Books that hold what the program never makes are refused at start as
    // a restore refuses them, with the reason, and a sound backup offered.
    void foreignObjectsAreRefusedAtStart_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("reason");
        QTest::newRow("trigger") << "create trigger t after insert on 采购单 begin delete from 销售单; end"
                                 << data::texts::HasTrigger.arg(QStringLiteral("t"), QStringLiteral("采购单"));
        QTest::newRow("view") << "create view v as select 1" << data::texts::HasView.arg(QStringLiteral("v"));
        QTest::newRow("table") << "create table 其他 (x)" << data::texts::UnknownTable.arg(QStringLiteral("其他"));
    }
    void foreignObjectsAreRefusedAtStart()
    {
        QFETCH(QString, sql);
        QFETCH(QString, reason);
        TestBooks books;
        // No customer row is added here. Only the foreign object matters.
        QVERIFY(books.IsValid());
        QVERIFY(books.db.ExecuteSql(sql));
        books.db.CloseDatabase();
        Session& s = *books.session;
        data::BooksLock lock(s.DatabasePath());
        data::NoProgress progress;
        // The refusal comes before the books are opened, so the connection stays closed.
        QVERIFY(!OpenBooksAtStart(s, lock, progress));
        QVERIFY(!books.db.IsOpen());
        QCOMPARE(books.messages.shown.size(), size_t(1));
        QVERIFY2(books.messages.Last().contains(reason), qPrintable(books.messages.Last()));
        // No backup folder exists, so the message must end with the text that says there is no
        // sound backup.
        QVERIFY(books.messages.Last().endsWith(mt::NoSoundBackup));
    }

    void damagedBooksDeclinedOrWithoutBackup_data()
    {
        QTest::addColumn<bool>("withBackup");
        QTest::addColumn<bool>("junk"); // not a database at all, rather than a damaged page
        QTest::newRow("offer declined") << true << false;
        QTest::newRow("no sound backup") << false << false;
        QTest::newRow("junk file, offer declined") << true << true;
    }
    void damagedBooksDeclinedOrWithoutBackup()
    {
        QFETCH(bool, withBackup);
        QFETCH(bool, junk);
        TestBooks books;
        closedBooks(books);
        Session& s = *books.session;
        QVERIFY(QDir().mkpath(s.BackupDir()));
        if (withBackup)
            QVERIFY(QFile::copy(s.DatabasePath(), s.BackupDir() + QStringLiteral("date-20240428.bak")));
        if (junk) {
            QFile f(s.DatabasePath());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 9000 bytes of one repeated letter do not form a database at all. This is a different
            // failure from a single scrambled page.
            f.write(QByteArray(9000, 'j'));
        } else {
            QVERIFY(scramblePage(s.DatabasePath()));
        }
        const QByteArray before = fileBytes(s.DatabasePath());
        // Cancel answers the offer of a restore, so nothing may be replaced.
        books.messages.choices = {ui::Answer::Cancel};

        data::BooksLock lock(s.DatabasePath());
        data::NoProgress progress;
        QVERIFY(!OpenBooksAtStart(s, lock, progress));
        QVERIFY(!books.db.IsOpen());
        // Declining or having no backup leaves the damaged books byte for byte as they were.
        QCOMPARE(fileBytes(s.DatabasePath()), before);
        if (withBackup) {
            QCOMPARE(books.messages.questions.size(), size_t(1));
            QVERIFY(books.messages.shown.empty());
            // With junk, the question also carries the reason the connection could not be made.
            if (junk)
                QVERIFY(books.messages.questions.front().text.contains(kConnectFailed));
        } else {
            QVERIFY(books.messages.questions.empty());
            QCOMPARE(books.messages.shown.size(), size_t(1));
            QVERIFY(books.messages.Last().endsWith(mt::NoSoundBackup));
        }
    }

    // The pages are checked behind the login, on a connection of their own:
    // sound books get the day's copy; damaged ones get none, and no write
    // reaches them once the verdict is in.
    void pagesCheckedBehindTheLogin_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("sound books") << false;
        QTest::newRow("damaged page") << true;
    }
    void pagesCheckedBehindTheLogin()
    {
        QFETCH(bool, damaged);
        TestBooks books;
        closedBooks(books);
        Session& s = *books.session;
        const QDate today = QDate::currentDate();
        // The books are dated yesterday at 18:00 so the day's copy is expected under yesterday's
        // date in DailyCopyPath.
        QVERIFY(setModified(s.DatabasePath(), QDateTime(today.addDays(-1), QTime(18, 0))));
        if (damaged)
            QVERIFY(scramblePage(s.DatabasePath()));
        const QByteArray before = fileBytes(s.DatabasePath());

        data::BooksLock lock(s.DatabasePath());
        data::NoProgress progress;
        // PageCheck::Later opens the books without checking their pages, so nothing is shown or
        // asked at start even when a page is damaged.
        QVERIFY(OpenBooksAtStart(s, lock, progress, PageCheck::Later));
        QVERIFY(books.messages.shown.empty() && books.messages.questions.empty());

        BooksWatch watch(s.RunDir, today, true);
        // The gate allows writes only once the watch has finished and found the books sound. A
        // write tried before the verdict is refused.
        books.db.SetWriteGate([&watch] { return watch.Done() && watch.Verdict().sound; });
        QSignalSpy finished(&watch, &BooksWatch::Finished);
        watch.Start();
        // The page check runs on its own connection and is given up to 20 seconds to emit
        // Finished.
        QVERIFY(finished.wait(20000));
        // The first argument of the first Finished emission is the verdict: true for sound books.
        QCOMPARE(finished.first().first().toBool(), !damaged);
        QCOMPARE(watch.Verdict().reason.isEmpty(), !damaged);

        // The daily copy is looked up under the books' modification day, which was set to
        // yesterday above.
        const QString copy = DailyCopyPath(s.RunDir, today.addDays(-1));
        QCOMPARE(QFileInfo::exists(copy), !damaged);
        if (!damaged)
            QVERIFY(data::CheckBooksFile(copy, data::CheckDepth::Full).sound);
        // Reading goes on; writing only into sound books.
        QCOMPARE(customers(books.db), 1);
        // Both a plain statement and the opening of a transaction go through the gate, so both
        // fail on damaged books.
        QCOMPARE(books.db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称) values ('新客户')")), !damaged);
        QCOMPARE(books.db.BeginTransaction(), !damaged);
        if (!damaged) {
            // The transaction is rolled back, so the count of two comes from the insert on the
            // line before.
            QVERIFY(books.db.RollbackTransaction());
            QCOMPARE(customers(books.db), 2);
        } else {
            // The connection is closed before the bytes are compared, so nothing it holds back can
            // reach the file afterwards unseen.
            books.db.CloseDatabase();
            QCOMPARE(fileBytes(s.DatabasePath()), before);
        }
    }

    // A write that comes while the check still runs waits for its verdict.
    void writeWaitsForTheCheck()
    {
        TestBooks books;
        closedBooks(books);
        Session& s = *books.session;
        data::BooksLock lock(s.DatabasePath());
        data::NoProgress progress;
        QVERIFY(OpenBooksAtStart(s, lock, progress, PageCheck::Later));
        BooksWatch watch(s.RunDir, QDate::currentDate(), true);
        // Counts how often the gate is consulted. One insert must consult it exactly once.
        int asked = 0;
        books.db.SetWriteGate([&] {
            ++asked;
            // When the check is still running, a local spy spins the event loop until Finished
            // arrives. The insert is held back until the verdict is in.
            if (!watch.Done())
                QSignalSpy(&watch, &BooksWatch::Finished).wait(20000);
            return watch.Verdict().sound;
        });
        watch.Start();
        // The insert can only return once the gate has waited for the watch, so Done is already
        // true on the next line.
        QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称) values ('新客户')")));
        QVERIFY(watch.Done());
        QCOMPARE(asked, 1);
        QCOMPARE(customers(books.db), 2);
    }
};

// No QApplication is needed here, since no window is made in this file.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_Startup.moc"
