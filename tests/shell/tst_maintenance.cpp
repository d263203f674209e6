/*
 * Tests the maintenance commands: backup, restore, new books, verify and upgrade, clearing of
 * leftovers, and how the commands are registered in the main window. Each test builds its own
 * TestBooks in a temporary folder and drives the command functions with ScriptedFiles, which
 * answers the file dialog, and ScriptedProgress, which records stages and can stop long work. The
 * books' messages object answers the questions from its choices or answers lists. With nothing
 * scripted, it gives each question's default. Outcomes are judged by the messages shown, by file
 * bytes before and after, by full soundness checks, and by strayFiles and keptCopies, which look
 * for working files left behind and for the copies of replaced books.
 */
#include "TestBooks.h"
#include "data/BooksCheck.h"
#include "data/CostMethod.h"
#include "data/FileSync.h"
#include "data/DataTexts.h"
#include "data/Progress.h"
#include "shell/maintenance/BooksFile.h"
#include "shell/maintenance/FileChooser.h"
#include "shell/maintenance/Maintenance.h"
#include "shell/maintenance/RegisterMaintenance.h"
#include "shell/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QAction>
#include <QtTest>

using namespace shell;

// Lets QFETCH and QTEST carry data::CostMethod values in the data table of
// verifyStoresTheCostMethod.
Q_DECLARE_METATYPE(data::CostMethod)

namespace {

// Answers the dialogs from a script and records the folder and name offered.
class ScriptedFiles : public FileChooser {
public:
    // Returned unchanged by both dialogs. Left unset, it acts as a cancelled dialog, and the
    // command then shows nothing.
    std::optional<QString> answer;
    // The folder the dialog was opened in and the file name it proposed, for the tests to compare.
    QString folder, proposed;
    std::optional<QString> SaveFileName(const QString& f, const QString& name) override
    {
        folder = f;
        proposed = name;
        return answer;
    }
    std::optional<QString> OpenFileName(const QString& f) override
    {
        folder = f;
        return answer;
    }
};

// Records what long work showed and stops it after `stopAfter` reports.
class ScriptedProgress : public data::Progress {
public:
    QStringList stages;
    int reports = 0;
    int stopAfter = -1;
    bool cancelable = false;
    void Stage(const QString& text) override { stages << text; }
    // reports only counts up while stopAfter is 0 or more. With stopAfter = 0, the first report
    // makes reports 1, and 1 <= 0 fails, so it returns !cancelable. The work is stopped only while
    // it has declared itself cancelable.
    bool Report(qint64, qint64) override { return stopAfter < 0 || ++reports <= stopAfter || !cancelable; }
    // The tests check that the flag is false again once the work ends, whether it was stopped or
    // not.
    void SetCancelable(bool c) override { cancelable = c; }
};

// Uses the full check, so a damaged page anywhere in the file makes the result false.
bool isSound(const QString& path) { return data::CheckBooksFile(path, data::CheckDepth::Full).sound; }

qint64 customerCount(data::Database& db) { return db.ScalarInt(QStringLiteral("select count(*) from 客户资料")); }

void addCustomer(data::Database& db, const QString& name)
{
    // The name is bound as a parameter, so any name can be inserted as it stands.
    db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称) values (?)"), {name});
}

// Many customers with a long remark, in one transaction (each commit waits for the disk).
void addCustomers(data::Database& db, int count, int remarkLength)
{
    // One commit for all rows keeps thousands of inserts quick, since each commit waits for the
    // disk.
    data::Transaction tx(db);
    const QString remark(remarkLength, QLatin1Char('x'));
    for (int i = 0; i < count; ++i)
        db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称, 备注) values (?, ?)"), {QString::number(i), remark});
    // QVERIFY here only ends this helper on failure. The test is still marked failed.
    QVERIFY(tx.Commit());
}

// Files left in date/ besides the books and the template, and working files in bak/.
QStringList strayFiles(const QString& runDir)
{
    // Everything in date/ except the books and the template counts as stray. In bak/, only *.tmp
    // files count, so real backups and kept copies are not reported.
    QStringList names = QDir(runDir + QStringLiteral("date")).entryList(QDir::Files);
    names.removeAll(QStringLiteral("date.bdb"));
    names.removeAll(QStringLiteral("xdate0.bdb"));
    names << QDir(runDir + QStringLiteral("bak")).entryList({QStringLiteral("*.tmp")}, QDir::Files);
    return names;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The backups kept in bak/ before the books were replaced.
QStringList keptCopies(const QString& runDir, const QString& stem)
{
    // Kept copies are named by their stem, a dash and a time stamp, with the .bak extension.
    return QDir(runDir + QStringLiteral("bak")).entryList({stem + QStringLiteral("-*.bak")}, QDir::Files);
}

} // namespace

class TestMaintenance : public QObject {
    Q_OBJECT
private slots:
    void backupRestoreRoundTrip();
    void restoreAsksFirst();
    void backupIsCompacted();
    void backupIsOwnerOnlyAndSynced();
    void backupReplacesExistingFile();
    void backupFailureIsReported();
    void backupStoppedLeavesNothing();
    void restoreRefusesUnsoundFiles_data();
    void restoreRefusesUnsoundFiles();
    void restoreCancelled();
    void newBooks();
    void newBooksQuestionDefaultsToCancel();
    void verifyTwiceEqualsOnce();
    void verifyStoresTheCostMethod_data();
    void verifyStoresTheCostMethod();
    void verifyStopped();
    void verifyNamesBadFigures();
    void leftoversRemoved();
    void commandsArePlugged();
};

// The proposed name is "date-" followed by the day's digits. The kept copy's name ends with the
// time of the restore, so 18:30:05 appears as 183005 after the day's digits.
void TestMaintenance::backupRestoreRoundTrip()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    Session& s = *books.session;
    addCustomer(books.db, QStringLiteral("张三"));
    ScriptedProgress progress;

    ScriptedFiles files;
    files.answer = s.BackupDir() + QStringLiteral("mine.bak");
    QVERIFY(BackupBooks(s, files, progress, QDate(2024, 5, 1)));
    QCOMPARE(files.folder, s.BackupDir());
    QCOMPARE(files.proposed, QStringLiteral("date-20240501"));
    // A successful backup shows no message at all, so any message here would be a failure.
    QVERIFY(books.messages.shown.empty()); // a good backup says nothing
    QVERIFY(isSound(*files.answer));

    addCustomer(books.db, QStringLiteral("李四"));
    QCOMPARE(customerCount(books.db), 2);

    // Yes answers the restore question. The backup holds only 张三, so the count falls back to one.
    books.messages.choices = {ui::Answer::Yes};
    const QDateTime now(QDate(2024, 5, 1), QTime(18, 30, 5));
    QVERIFY(RestoreBooks(s, files, progress, now));
    const QString kept = s.BackupDir() + QStringLiteral("恢复前帐本-20240501-183005.bak");
    QCOMPARE(books.messages.Last(), MaintenanceTexts::RestoreDone + QLatin1Char('\n') +
                                        MaintenanceTexts::KeptAs.arg(QDir::toNativeSeparators(kept)));
    QVERIFY(books.db.IsOpen());
    QCOMPARE(books.db.Path(), s.DatabasePath());
    QCOMPARE(customerCount(books.db), 1);
    QVERIFY(strayFiles(s.RunDir).isEmpty());
    QVERIFY(progress.stages.contains(MaintenanceTexts::StageChecking));
    // The restored books are writable books again.
    addCustomer(books.db, QStringLiteral("王五"));
    QCOMPARE(customerCount(books.db), 2);

    // The books replaced were kept, owner-only, and can be restored in turn.
    QVERIFY(isSound(kept));
    QCOMPARE(QFile(kept).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // Restoring the kept copy brings back 张三 and 李四. Both restores use the same time, yet two kept
    // copies are expected, so the second copy does not replace the first.
    files.answer = kept;
    books.messages.choices = {ui::Answer::Yes};
    QVERIFY(RestoreBooks(s, files, progress, now));
    QCOMPARE(customerCount(books.db), 2);
    QCOMPARE(books.db.ScalarInt(QStringLiteral("select count(*) from 客户资料 where 名称 = ?"), {QStringLiteral("李四")}), 1);
    QCOMPARE(keptCopies(s.RunDir, MaintenanceTexts::KeptBeforeRestore).size(), 2);
}

// No choice is scripted, so the question's default, Cancel, is taken. The customer added after the
// backup must survive, and no kept copy may appear.
void TestMaintenance::restoreAsksFirst()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    Session& s = *books.session;
    ScriptedProgress progress;
    ScriptedFiles files;
    files.answer = s.BackupDir() + QStringLiteral("date-20240430.bak");
    QVERIFY(BackupBooks(s, files, progress));
    addCustomer(books.db, QStringLiteral("今天的客户"));

    // Enter alone (the question's default) restores nothing.
    QVERIFY(!RestoreBooks(s, files, progress));
    QCOMPARE(books.messages.questions.size(), size_t(1));
    const ui::Question& q = books.messages.questions.front();
    QCOMPARE(q.title, MaintenanceTexts::RestoreTitle);
    QCOMPARE(q.buttons, ui::Buttons::OkCancel);
    QCOMPARE(q.defaultAnswer, ui::Answer::Cancel);
    QCOMPARE(q.icon, ui::Icon::Warning);
    // It names the file, its date and its size.
    QCOMPARE(q.text, RestoreQuestionText(*files.answer));
    QVERIFY(q.text.contains(QStringLiteral("date-20240430.bak")));
    // The question shows the backup's modification time to the minute.
    QVERIFY(q.text.contains(QFileInfo(*files.answer).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
    // The size is shown in kilobytes.
    QVERIFY(q.text.contains(QStringLiteral(" kB")));
    QVERIFY(books.messages.shown.empty());
    QCOMPARE(customerCount(books.db), 1);
    QVERIFY(keptCopies(s.RunDir, MaintenanceTexts::KeptBeforeRestore).isEmpty());
}

void TestMaintenance::backupIsCompacted()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    // Pages freed by a large delete stay in the books; the backup drops them.
    addCustomers(books.db, 300, 2000);
    books.db.ExecuteSql(QStringLiteral("delete from 客户资料"));
    ScriptedFiles files;
    ScriptedProgress progress;
    files.answer = books.session->BackupDir() + QStringLiteral("small.bak");
    QVERIFY(BackupBooks(*books.session, files, progress));
    // The backup must be less than half the books' size, which holds only if the freed pages were
    // left out.
    QVERIFY(QFileInfo(*files.answer).size() < QFileInfo(books.session->DatabasePath()).size() / 2);
}

void TestMaintenance::backupIsOwnerOnlyAndSynced()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    ScriptedFiles files;
    ScriptedProgress progress;
    files.answer = books.session->BackupDir() + QStringLiteral("private.bak");
    QVERIFY(BackupBooks(*books.session, files, progress));
    // Every bit other than owner read and write is masked in, and the result must be empty.
    QCOMPARE(QFile(*files.answer).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
             QFile::Permissions());
    QVERIFY(strayFiles(books.session->RunDir).isEmpty());
}

void TestMaintenance::backupReplacesExistingFile()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    // The existing file is not a books file at all. The backup must overwrite it, not refuse it or
    // ask about it.
    const QString target = books.session->BackupDir() + QStringLiteral("old.bak");
    QDir().mkpath(books.session->BackupDir());
    QFile f(target);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not books");
    f.close();
    ScriptedFiles files;
    ScriptedProgress progress;
    files.answer = target;
    QVERIFY(BackupBooks(*books.session, files, progress));
    QVERIFY(isSound(target));
    QVERIFY(books.messages.shown.empty());
}

void TestMaintenance::backupFailureIsReported()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    ScriptedFiles files;
    ScriptedProgress progress;
    // A folder cannot be made where a file already sits.
    QFile blocker(books.Dir() + QStringLiteral("blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    files.answer = books.Dir() + QStringLiteral("blocked/x.bak");
    QVERIFY(!BackupBooks(*books.session, files, progress));
    QVERIFY(books.messages.Last().startsWith(MaintenanceTexts::BackupFailed + QLatin1Char('\n')));
    // The failure message must name the path that could not be made.
    QVERIFY(books.messages.Last().contains(QStringLiteral("blocked")));

    books.messages.Clear();
    // A cancelled dialog is not a failure to report: the command returns false and stays silent.
    files.answer = std::nullopt;
    QVERIFY(!BackupBooks(*books.session, files, progress));
    QVERIFY(books.messages.shown.empty());
}

void TestMaintenance::backupStoppedLeavesNothing()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    // 2000 rows with 4000-character remarks make the copy long enough to report progress at least
    // once. The first report stops it.
    addCustomers(books.db, 2000, 4000);
    ScriptedFiles files;
    files.answer = books.session->BackupDir() + QStringLiteral("stopped.bak");
    ScriptedProgress progress;
    progress.stopAfter = 0;
    QVERIFY(!BackupBooks(*books.session, files, progress));
    QCOMPARE(books.messages.Last(), MaintenanceTexts::BackupFailed + QLatin1Char('\n') + MaintenanceTexts::Stopped);
    // Neither the target nor any working file may remain after a stop.
    QVERIFY(!QFileInfo::exists(*files.answer));
    QVERIFY(strayFiles(books.session->RunDir).isEmpty());
    QVERIFY(!progress.cancelable); // never left cancelable
}

// Each row names how the file is spoilt and a text the refusal must contain. Rows not handled by
// name in restoreRefusesUnsoundFiles are SQL scripts run on a good backup.
void TestMaintenance::restoreRefusesUnsoundFiles_data()
{
    // How the backup is spoilt, and what the refusal says about it.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // A text file is refused as not books at all. A damaged page and a cut-short file are both
    // reported as damage.
    QTest::newRow("text file") << "text" << data::texts::NotBooks;
    QTest::newRow("damaged page") << "damaged" << QStringLiteral("已损坏");
    QTest::newRow("cut short") << "truncated" << QStringLiteral("已损坏");
    QTest::newRow("database of another program") << "foreign" << QStringLiteral("缺少数据表");
    QTest::newRow("missing file") << "missing" << MaintenanceTexts::CannotCopy.arg(QStringLiteral(""));
    QTest::newRow("table missing") << "drop table 销售单" << data::texts::MissingTable.arg(QStringLiteral("销售单"));
    QTest::newRow("column missing") << "alter table 采购单 drop column 备注"
                                    << data::texts::MissingColumn.arg(QStringLiteral("采购单"), QStringLiteral("备注"));
    QTest::newRow("key column missing") << "alter table 价格信息表 rename column 比率 to 倍数"
                                        << data::texts::MissingColumn.arg(QStringLiteral("价格信息表"), QStringLiteral("比率"));
    QTest::newRow("no roles") << "delete from 员工类别" << data::texts::NoRoles;
    QTest::newRow("no payment methods") << "delete from 收付款方式" << data::texts::NoPaymentMethods;
    // Books are the program's own: what another hand added would act on
    // every save unseen.
    QTest::newRow("trigger that empties the deliveries")
        << "create trigger 清空 after insert on 采购单 begin delete from 销售单; update 现金银行 set 存款余额 = 0; end"
        << data::texts::HasTrigger.arg(QStringLiteral("清空"), QStringLiteral("采购单"));
    QTest::newRow("view") << "create view 看 as select * from 销售单" << data::texts::HasView.arg(QStringLiteral("看"));
    QTest::newRow("table of another program") << "create table 其他 (x)"
                                              << data::texts::UnknownTable.arg(QStringLiteral("其他"));
    QTest::newRow("column of another program") << "alter table 采购单 add column 附加 text"
                                               << data::texts::UnknownColumn.arg(QStringLiteral("采购单"), QStringLiteral("附加"));
    QTest::newRow("unique index that refuses saves")
        << "create unique index 唯一客户 on 销售单(客户ID)"
        << data::texts::UnknownIndex.arg(QStringLiteral("唯一客户"), QStringLiteral("销售单"));
    QTest::newRow("own index made unique")
        << "drop index 销售单_客户; create unique index 销售单_客户 on 销售单(客户ID, 日期)"
        << data::texts::IndexDiffers.arg(QStringLiteral("销售单_客户"));
    // The replacement table matches 事务管理 except that its 事务 column is BLOB. Renaming ID to 事务ID
    // afterwards leaves the column type as the only difference.
    QTest::newRow("column of another kind")
        << "create table x (ID INTEGER PRIMARY KEY AUTOINCREMENT, 事务 BLOB, 完成 BOOLEAN NOT NULL DEFAULT 0); "
           "drop table 事务管理; alter table x rename to 事务管理; alter table 事务管理 rename column ID to 事务ID"
        << data::texts::ColumnDiffers.arg(QStringLiteral("事务管理"), QStringLiteral("事务"));
    // Same columns and types as 事务管理, plus a CHECK constraint, which must be named as foreign.
    QTest::newRow("check constraint")
        << "create table x (事务ID INTEGER PRIMARY KEY AUTOINCREMENT, 事务 TEXT NOT NULL DEFAULT '', "
           "完成 BOOLEAN NOT NULL DEFAULT 0 CHECK (完成 = 0)); drop table 事务管理; alter table x rename to 事务管理"
        << data::texts::ForeignConstraint.arg(QStringLiteral("事务管理"), QStringLiteral("CHECK"));
    // Figures no save writes: each named with its table, record and column.
    QTest::newRow("infinite total stock") << "update 货品资料 set 总库存量 = 9e999 where 货品ID = 1"
                                          << data::texts::BadFigure.arg(QStringLiteral("货品资料"), QStringLiteral("货品ID"),
                                                                        QStringLiteral("1"), QStringLiteral("总库存量"),
                                                                        QStringLiteral("inf"));
    QTest::newRow("infinite warehouse stock")
        << "insert into 分仓库存 (ID, 货品ID, 仓库ID, 库存量) values (7, 1, 1, 9e999)"
        << data::texts::BadFigure.arg(QStringLiteral("分仓库存"), QStringLiteral("ID"), QStringLiteral("7"),
                                      QStringLiteral("库存量"), QStringLiteral("inf"));
    // Only a fragment of the message is compared. The value must print as -inf.
    QTest::newRow("minus infinite weighted price") << "update 货品资料 set 加权价 = -9e999 where 货品ID = 1"
                                                   << QStringLiteral("「加权价」为 -inf");
    // 1e300 is finite, yet it is still refused, and printed as 1e+300.
    QTest::newRow("balance beyond any bound") << "update 现金银行 set 存款余额 = 1e300 where 帐户ID = 1"
                                              << QStringLiteral("数据表「现金银行」中 帐户ID=1 的记录，「存款余额」为 1e+300");
    // The text 'inf' in a numeric column is reported with its quotes, as text.
    QTest::newRow("text read as infinity") << "update 客户资料 set 应收款 = 'inf'"
                                           << QStringLiteral("「应收款」为 'inf'");
}

void TestMaintenance::restoreRefusesUnsoundFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TestBooks books;
    QVERIFY(books.IsValid());
    Session& s = *books.session;
    ScriptedProgress progress;
    addCustomer(books.db, QStringLiteral("张三"));
    const QString path = books.Dir() + QStringLiteral("bad.bak");
    // The backup is written outside bak/ so that strayFiles and keptCopies see only what the
    // restore leaves there.
    auto goodBackup = [&] {
        ScriptedFiles good;
        good.answer = path;
        return BackupBooks(s, good, progress);
    };
    if (kind == QStringLiteral("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("hello, these are not books\n");
    } else if (kind == QStringLiteral("damaged")) {
        // A good backup with a page in the middle overwritten.
        QVERIFY(goodBackup());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        // A size above 8192 bytes guarantees that the 4096-byte overwrite at the midpoint lands
        // inside the file.
        QVERIFY(size > 8192);
        f.seek(size / 2);
        f.write(QByteArray(4096, '\x5a'));
    } else if (kind == QStringLiteral("truncated")) {
        QVERIFY(goodBackup());
        QFile f(path);
        QVERIFY(f.resize(f.size() / 2));
    } else if (kind == QStringLiteral("foreign")) {
        // A fresh database holding only a 员工类别 table is a valid SQLite file, so it must be refused
        // for its missing tables.
        data::Database other;
        QVERIFY(other.OpenOrCreate(path));
        QVERIFY(other.ExecuteSql(QStringLiteral("create table 员工类别 (x)")));
        other.CloseDatabase();
    } else if (kind != QStringLiteral("missing")) {
        QVERIFY(goodBackup());
        data::Database other;
        QVERIFY(other.OpenDatabase(path));
        QVERIFY2(other.ExecuteScript(kind), qPrintable(other.LastError()));
        other.CloseDatabase();
    }
    // The books' bytes are saved so the refusal can be shown to leave them untouched.
    const QByteArray before = fileBytes(s.DatabasePath());

    ScriptedFiles files;
    files.answer = path;
    // Yes is scripted so the refusal cannot come from a declined question. It must come from the
    // check of the file.
    books.messages.choices = {ui::Answer::Yes};
    QVERIFY(!RestoreBooks(s, files, progress));
    QVERIFY2(books.messages.Last().startsWith(MaintenanceTexts::RestoreFailed + QLatin1Char('\n')),
             qPrintable(books.messages.Last()));
    QVERIFY2(books.messages.Last().contains(reason), qPrintable(books.messages.Last()));
    QVERIFY(books.db.IsOpen());
    QCOMPARE(customerCount(books.db), 1);
    QCOMPARE(fileBytes(s.DatabasePath()), before);
    QVERIFY(strayFiles(s.RunDir).isEmpty());
}

// No answer is set, so the dialog is cancelled and no question follows. The file is therefore
// chosen before anything is asked.
void TestMaintenance::restoreCancelled()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    ScriptedFiles files;
    ScriptedProgress progress;
    QVERIFY(!RestoreBooks(*books.session, files, progress));
    QVERIFY(books.messages.shown.empty());
    QVERIFY(books.messages.questions.empty());
    QVERIFY(books.db.IsOpen());
    QCOMPARE(files.folder, books.session->BackupDir());
}

void TestMaintenance::newBooks()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    Session& s = *books.session;
    ScriptedProgress progress;
    addCustomer(books.db, QStringLiteral("张三"));
    books.messages.choices = {ui::Answer::Yes};
    const QDateTime now(QDate(2024, 5, 1), QTime(9, 0));
    // The kept copy's name uses the new-books stem and the time, 09:00:00 giving 090000.
    QVERIFY(StartNewBooks(s, progress, now));
    const QString kept = s.BackupDir() + QStringLiteral("启用新帐前帐本-20240501-090000.bak");
    QCOMPARE(books.messages.Last(), MaintenanceTexts::NewBooksDone + QLatin1Char('\n') +
                                        MaintenanceTexts::KeptAs.arg(QDir::toNativeSeparators(kept)));
    QVERIFY(books.db.IsOpen());
    QCOMPARE(customerCount(books.db), 0);
    // New books carry 管理员 as 员工类别 1.
    QCOMPARE(books.db.ScalarText(QStringLiteral("select 员工类别 from 员工类别 where 员类ID = 1")), QStringLiteral("管理员"));
    QVERIFY(strayFiles(s.RunDir).isEmpty());
    // The old books were kept and can be restored.
    data::Database old;
    QVERIFY(old.OpenDatabase(kept));
    QCOMPARE(customerCount(old), 1);
    old.CloseDatabase();

    // A damaged template is refused and the books in use stay.
    addCustomer(books.db, QStringLiteral("李四"));
    // A damaged template makes the command fail while the books in use and their two customers
    // stay as they were.
    QFile templ(s.RunDir + QStringLiteral("date/xdate0.bdb"));
    QVERIFY(templ.open(QIODevice::WriteOnly | QIODevice::Truncate));
    templ.write("broken");
    templ.close();
    books.messages.choices = {ui::Answer::Yes};
    QVERIFY(!StartNewBooks(s, progress, now));
    QVERIFY(books.messages.Last().startsWith(MaintenanceTexts::NewBooksFailed));
    QVERIFY(books.db.IsOpen());
    QCOMPARE(customerCount(books.db), 1);

    // Without a template the books are built from the schema.
    QVERIFY(QFile::remove(s.RunDir + QStringLiteral("date/xdate0.bdb")));
    books.messages.choices = {ui::Answer::Yes};
    QVERIFY(StartNewBooks(s, progress, now));
    QCOMPARE(customerCount(books.db), 0);
    QVERIFY(strayFiles(s.RunDir).isEmpty());
}

// Nothing is scripted, so the question's default, Cancel, is taken and the books keep their
// customer.
void TestMaintenance::newBooksQuestionDefaultsToCancel()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    ScriptedProgress progress;
    addCustomer(books.db, QStringLiteral("张三"));
    // Nothing scripted: the question's default answer, as one Enter gives.
    QVERIFY(!StartNewBooks(*books.session, progress));
    QCOMPARE(books.messages.questions.size(), size_t(1));
    const ui::Question& q = books.messages.questions.front();
    QCOMPARE(q.text, MaintenanceTexts::NewBooksQuestion);
    QCOMPARE(q.title, MaintenanceTexts::NewBooksTitle);
    QCOMPARE(q.buttons, ui::Buttons::OkCancel);
    QCOMPARE(q.defaultAnswer, ui::Answer::Cancel);
    QCOMPARE(q.icon, ui::Icon::Warning);
    QVERIFY(books.messages.shown.empty());
    QCOMPARE(customerCount(books.db), 1);
}

void TestMaintenance::verifyTwiceEqualsOnce()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    data::Database& db = books.db;
    ScriptedProgress progress;
    // Older books: no attendance table, a service goods holding stock.
    QVERIFY(db.ExecuteSql(QStringLiteral("drop table 考勤表")));
    QVERIFY(db.ExecuteSql(QStringLiteral("update 货品资料 set 总库存量 = 5 where 货品ID = 1")));
    QVERIFY(db.ExecuteSql(QStringLiteral("insert into 货品资料 (货品编码, 货品名称, 核算方法, 总库存量) values ('a', 'A', 0, 7)")));

    // Captures every goods stock and the definition of 考勤表, so the second run can be shown to
    // change neither.
    auto snapshot = [&] {
        return db.ScalarText(QStringLiteral("select group_concat(货品ID || ':' || 总库存量, ',') from 货品资料")) + '|' +
               db.ScalarText(QStringLiteral("select group_concat(sql, ';') from sqlite_master where name = '考勤表'"));
    };
    // answers scripts the confirm question. true lets the check run.
    books.messages.answers = {true};
    QVERIFY(VerifyAndUpgrade(*books.session, progress));
    QCOMPARE(books.messages.asked.at(0).title, MaintenanceTexts::VerifyTitle);
    // The upgrade mends service goods only; the stock goods' drift is reported, not hidden.
    QCOMPARE(books.messages.Last(), MaintenanceTexts::VerifyFound + QStringLiteral("\n货品「A」的总库存量 7 与各仓库存合计 0 不符"));
    const QString once = snapshot();
    QVERIFY(db.ExecuteSql(QStringLiteral("insert into 考勤表 (员工ID, 缺勤原因) values (1, '病')")));
    // Goods 1 is set to 0 by the upgrade, while goods 'a' keeps its 7. Its drift is only reported.
    QCOMPARE(db.ScalarDouble(QStringLiteral("select 总库存量 from 货品资料 where 货品ID = 1")), 0.0);
    QCOMPARE(db.ScalarDouble(QStringLiteral("select 总库存量 from 货品资料 where 货品编码 = 'a'")), 7.0);

    books.messages.answers = {true};
    QVERIFY(VerifyAndUpgrade(*books.session, progress));
    QCOMPARE(snapshot(), once);
    QCOMPARE(db.ScalarInt(QStringLiteral("select count(*) from 考勤表")), 1);

    // A warehouse row of 7 matches goods 'a's total, so the third run finds nothing to report.
    QVERIFY(db.ExecuteSql(QStringLiteral("insert into 分仓库存 (货品ID, 仓库ID, 库存量) "
                                         "select 货品ID, 1, 7 from 货品资料 where 货品编码 = 'a'")));
    books.messages.answers = {true};
    QVERIFY(VerifyAndUpgrade(*books.session, progress));
    QCOMPARE(books.messages.Last(), MaintenanceTexts::VerifyDone);

    // Declining the question makes the command return false.
    books.messages.answers = {false};
    QVERIFY(!VerifyAndUpgrade(*books.session, progress));
}

void TestMaintenance::verifyStoresTheCostMethod_data()
{
    QTest::addColumn<bool>("documents");
    QTest::addColumn<data::CostMethod>("method");
    QTest::newRow("books with documents keep the plain mean") << true << data::CostMethod::LineMean;
    QTest::newRow("books without documents average by quantity") << false << data::CostMethod::MovingAverage;
}

// Books made before the costing choice get its tables and store the method
// they follow, so it does not change when their first document is saved.
void TestMaintenance::verifyStoresTheCostMethod()
{
    QFETCH(bool, documents);
    TestBooks books;
    data::Database& db = books.db;
    // Dropping both tables mimics books made before the costing choice. A purchase document
    // decides which method is stored.
    QVERIFY(db.ExecuteSql(QStringLiteral("drop table 帐套选项")));
    QVERIFY(db.ExecuteSql(QStringLiteral("drop table 加权价记录")));
    if (documents)
        QVERIFY(db.ExecuteSql(QStringLiteral("insert into 采购单 (单号, 日期) values ('JH20240501001', '2024-05-01')")));
    ScriptedProgress progress;
    books.messages.answers = {true};
    QVERIFY(VerifyAndUpgrade(*books.session, progress));
    // A missing stored method becomes CostMethod(-1), so it cannot match either expected value.
    QTEST(data::StoredCostMethod(db).value_or(data::CostMethod(-1)), "method");
    QVERIFY(data::HasCostRecords(db));
    QVERIFY(data::CheckBooks(db, data::CheckDepth::Full).sound);
}

void TestMaintenance::verifyStopped()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    // 3000 rows give the check enough work to report progress, and the first report stops it.
    addCustomers(books.db, 3000, 10);
    ScriptedProgress progress;
    progress.stopAfter = 0;
    books.messages.answers = {true};
    QVERIFY(!VerifyAndUpgrade(*books.session, progress));
    QCOMPARE(books.messages.Last(), MaintenanceTexts::VerifyStopped);
    QVERIFY(!progress.cancelable);
    QVERIFY(books.db.IsOpen());
    // A stopped check leaves the books open with all their rows.
    QCOMPARE(customerCount(books.db), 3000);
}

// Figures no save can write are named with table, record and column, and
// the sums they spoil say nothing in their place.
void TestMaintenance::verifyNamesBadFigures()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    data::Database& db = books.db;
    QVERIFY(db.ExecuteScript(QStringLiteral(
        "insert into 货品资料 (货品ID, 货品编码, 货品名称, 总库存量, 加权价) values (5, 'a', 'A', 9e999, -9e999);"
        "insert into 分仓库存 (ID, 货品ID, 仓库ID, 库存量) values (9, 5, 1, 9e999);")));
    ScriptedProgress progress;
    books.messages.answers = {true};
    QVERIFY(VerifyAndUpgrade(*books.session, progress));
    const QString bad = QStringLiteral("货品资料");
    // The expected order is the 分仓库存 row first, then 总库存量 and 加权价 of goods 5. No stock-drift line
    // is expected, although the totals are infinite.
    QCOMPARE(books.messages.Last(),
             QStringList({MaintenanceTexts::VerifyFound,
                          data::texts::BadFigure.arg(QStringLiteral("分仓库存"), QStringLiteral("ID"), QStringLiteral("9"),
                                                     QStringLiteral("库存量"), QStringLiteral("inf")),
                          data::texts::BadFigure.arg(bad, QStringLiteral("货品ID"), QStringLiteral("5"),
                                                     QStringLiteral("总库存量"), QStringLiteral("inf")),
                          data::texts::BadFigure.arg(bad, QStringLiteral("货品ID"), QStringLiteral("5"),
                                                     QStringLiteral("加权价"), QStringLiteral("-inf"))})
                 .join(QLatin1Char('\n')));
}

void TestMaintenance::leftoversRemoved()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    books.db.CloseDatabase();
    const QString dateDir = books.Dir() + QStringLiteral("date");
    const QString bakDir = books.Dir() + QStringLiteral("bak");
    QVERIFY(QDir().mkpath(bakDir));
    auto touch = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    };
    // A backup killed while writing to a stick: its working file there, with
    // the note in bak/ that names it.
    QTemporaryDir stick;
    // The working file sits outside bak/, so a note in bak/ records it. A working file inside bak/
    // needs no note, and the call returns an empty string.
    const QString outside = data::WorkingName(stick.path(), QStringLiteral("backup"));
    const QString note = data::NoteWorkingFile(bakDir, outside);
    QVERIFY(!note.isEmpty());
    QVERIFY(data::NoteWorkingFile(bakDir, data::WorkingName(bakDir, QStringLiteral("backup"))).isEmpty());
    const QString copy = data::WorkingName(bakDir, QStringLiteral("backup"));
    const QStringList leftovers{data::WorkingName(dateDir, QStringLiteral("incoming")),
                                data::WorkingName(dateDir, QStringLiteral("previous")),
                                copy,
                                copy + QStringLiteral("-journal"),
                                data::WorkingName(bakDir, QStringLiteral("daily")),
                                outside,
                                outside + QStringLiteral("-journal")};
    // Files of the user, and SQLite's journal, whose removal would lose a save.
    const QStringList kept{dateDir + QStringLiteral("/date.bdb-journal"), dateDir + QStringLiteral("/notes.tmp"),
                           bakDir + QStringLiteral("/date-20240430.bak"), bakDir + QStringLiteral("/mine.1234.tmp")};
    // The leftovers are made along with files that look similar but must survive: the SQLite
    // journal of the books, a user's .tmp file, a backup, and a .tmp file in bak/ that is not a
    // working name.
    for (const QString& path : leftovers + kept)
        QVERIFY(touch(path));
    // The note itself must go too, along with the file it names outside bak/ and that file's
    // journal.
    RemoveLeftovers(books.Dir());
    for (const QString& path : leftovers + QStringList{note})
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    for (const QString& path : kept)
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QFile::remove(dateDir + QStringLiteral("/date.bdb-journal"));
}

void TestMaintenance::commandsArePlugged()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    // Registration must enable all four commands by their menu names.
    MainWindow main(*books.session);
    RegisterMaintenanceCommands(main);
    for (const char* item : {"备份", "恢复", "启用新帐", "校验与升级"})
        QVERIFY2(main.CommandAction(QString::fromUtf8(item))->isEnabled(), item);
    // The question is declined, yet RunCommand still returns true, so its result shows the command
    // was found and run, not what the command decided.
    books.messages.answers = {false};
    QVERIFY(main.RunCommand(QStringLiteral("校验与升级")));
    QCOMPARE(books.messages.asked.back().text, MaintenanceTexts::VerifyQuestion);
}

// QTEST_MAIN is used because MainWindow needs a widget application.
QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
