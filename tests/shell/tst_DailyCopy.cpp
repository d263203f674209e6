/*
 * Checks how MakeDailyCopy decides whether to copy the books into the bak folder under the books
 * directory. The database file's modification time is set with utime to steer the outcome, and the
 * copy is named after that change date, not after the work date. A change on the work date gives
 * no copy, though bak is still created. An older change gives one owner-only copy that opens as a
 * database and holds the latest insert. A copy already bearing the target name, whether from an
 * earlier start or from the user, is left untouched.
 */
#include "TestBooks.h"
#include "shell/DailyCopy.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <utime.h>

using shell::DailyCopyOutcome;

namespace {

// Sets both access and modification times to noon local time of the given day; returns false if
// utime fails.
bool setModified(const QString& path, const QDate& day)
{
    const time_t t = QDateTime(day, QTime(12, 0)).toSecsSinceEpoch();
    utimbuf times{t, t};
    return utime(QFile::encodeName(path).constData(), &times) == 0;
}

// Yields an empty array when the file cannot be opened, so a missing copy compares as empty.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestDailyCopy : public QObject {
    Q_OBJECT

private slots:
    void noCopyWhenChangedOnTheWorkDate()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        const QDate today(2024, 5, 1);
        QVERIFY(setModified(books.session->DatabasePath(), today));

        const auto r = shell::MakeDailyCopy(books.db, books.Dir(), today);
        QCOMPARE(r.outcome, DailyCopyOutcome::ChangedToday);
        // bak exists even though nothing was copied into it.
        QVERIFY(QDir(books.Dir() + QStringLiteral("bak")).exists());
        QVERIFY(QDir(books.Dir() + QStringLiteral("bak")).isEmpty());
    }

    void oneCopyPerDayHoldingTheBooks()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        // This row is inserted just before copying; the copy must contain it.
        QVERIFY(books.db.ExecuteSql(QStringLiteral("insert into 仓库资料 (仓库名称) values (?)"), {QStringLiteral("二号库")}));
        const QDate changed(2024, 4, 28);
        QVERIFY(setModified(books.session->DatabasePath(), changed));

        const auto first = shell::MakeDailyCopy(books.db, books.Dir(), QDate(2024, 5, 1));
        QCOMPARE(first.outcome, DailyCopyOutcome::Made);
        // The name carries the change date of 28 April, not the work date of 1 May.
        QCOMPARE(first.copyPath, books.Dir() + QStringLiteral("bak/date-20240428.bak"));
        QCOMPARE(QDir(books.Dir() + QStringLiteral("bak")).entryList(QDir::Files),
                 QStringList{QStringLiteral("date-20240428.bak")});
        // A full copy of the books: readable by the owner only, like the books.
        QCOMPARE(QFile(first.copyPath).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                        QFile::WriteOther),
                 QFile::Permissions());

        // The copy is whole books, the last change included.
        data::Database copy;
        QVERIFY(copy.OpenDatabase(first.copyPath));
        QCOMPARE(copy.ScalarInt(QStringLiteral("select count(*) from 仓库资料 where 仓库名称=?"), {QStringLiteral("二号库")}),
                 qint64(1));
        copy.CloseDatabase();

        // A second start the same day copies nothing.
        const QByteArray before = contents(first.copyPath);
        const auto second = shell::MakeDailyCopy(books.db, books.Dir(), QDate(2024, 5, 1));
        QCOMPARE(second.outcome, DailyCopyOutcome::AlreadyExists);
        QCOMPARE(contents(first.copyPath), before);
    }

    void existingCopyIsNeverOverwritten()
    {
        TestBooks books;
        QVERIFY(books.IsValid());
        // A file with the exact name the copy would get is planted first.
        QVERIFY(QDir().mkpath(books.Dir() + QStringLiteral("bak")));
        const QString copy = books.Dir() + QStringLiteral("bak/date-20240430.bak");
        {
            QFile f(copy);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("kept by the user");
        }
        // A change on 30 April targets date-20240430.bak, the planted file.
        QVERIFY(setModified(books.session->DatabasePath(), QDate(2024, 4, 30)));

        const auto r = shell::MakeDailyCopy(books.db, books.Dir(), QDate(2024, 5, 1));
        QCOMPARE(r.outcome, DailyCopyOutcome::AlreadyExists);
        QCOMPARE(contents(copy), QByteArray("kept by the user"));
    }
};

// No widgets are built, so no QApplication is needed.
QTEST_GUILESS_MAIN(TestDailyCopy)
#include "tst_DailyCopy.moc"
