#include "TestBooks.h"
#include "shell/maintenance/BooksFile.h"
#include "shell/maintenance/FileChooser.h"
#include "shell/maintenance/Maintenance.h"
#include "shell/maintenance/RegisterMaintenance.h"
#include "shell/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QAction>
#include <QtTest>

using namespace shell;

namespace {

// Answers the dialogs from a script and records the folder and name offered.
class ScriptedFiles : public FileChooser {
public:
    std::optional<QString> answer;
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

qint64 customerCount(data::Database& db) { return db.ScalarInt(QStringLiteral("select count(*) from 客户资料")); }

void addCustomer(data::Database& db, const QString& name)
{
    db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称) values (?)"), {name});
}

// Files left in date/ besides the books and the template.
QStringList strayFiles(const QString& runDir)
{
    QStringList names = QDir(runDir + QStringLiteral("date")).entryList(QDir::Files);
    names.removeAll(QStringLiteral("date.bdb"));
    names.removeAll(QStringLiteral("xdate0.bdb"));
    return names;
}

} // namespace

class TestMaintenance : public QObject {
    Q_OBJECT
private slots:
    void backupRestoreRoundTrip();
    void backupIsCompacted();
    void backupReplacesExistingFile();
    void backupFailureIsReported();
    void restoreRefusesUnsoundFiles_data();
    void restoreRefusesUnsoundFiles();
    void restoreCancelled();
    void newBooks();
    void newBooksDeclined();
    void verifyTwiceEqualsOnce();
    void commandsArePlugged();
};

void TestMaintenance::backupRestoreRoundTrip()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    Session& s = *books.session;
    addCustomer(books.db, QStringLiteral("张三"));

    ScriptedFiles files;
    files.answer = s.BackupDir() + QStringLiteral("mine.bak");
    QVERIFY(BackupBooks(s, files, QDate(2024, 5, 1)));
    QCOMPARE(files.folder, s.BackupDir());
    QCOMPARE(files.proposed, QStringLiteral("date-20240501"));
    QVERIFY(books.messages.shown.empty()); // a good backup says nothing
    QVERIFY(IsSoundBooks(*files.answer));

    addCustomer(books.db, QStringLiteral("李四"));
    QCOMPARE(customerCount(books.db), 2);

    QVERIFY(RestoreBooks(s, files));
    QCOMPARE(books.messages.Last(), MaintenanceTexts::RestoreDone);
    QVERIFY(books.db.IsOpen());
    QCOMPARE(books.db.Path(), s.DatabasePath());
    QCOMPARE(customerCount(books.db), 1);
    QVERIFY(strayFiles(s.RunDir).isEmpty());
    // The restored books are writable books again.
    addCustomer(books.db, QStringLiteral("王五"));
    QCOMPARE(customerCount(books.db), 2);
}

void TestMaintenance::backupIsCompacted()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    // Pages freed by a large delete stay in the books; the backup drops them.
    const QString filler(2000, QLatin1Char('x'));
    for (int i = 0; i < 300; ++i)
        books.db.ExecuteSql(QStringLiteral("insert into 客户资料 (名称, 备注) values (?, ?)"), {QString::number(i), filler});
    books.db.ExecuteSql(QStringLiteral("delete from 客户资料"));
    ScriptedFiles files;
    files.answer = books.session->BackupDir() + QStringLiteral("small.bak");
    QVERIFY(BackupBooks(*books.session, files));
    QVERIFY(QFileInfo(*files.answer).size() < QFileInfo(books.session->DatabasePath()).size() / 2);
}

void TestMaintenance::backupReplacesExistingFile()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    const QString target = books.session->BackupDir() + QStringLiteral("old.bak");
    QDir().mkpath(books.session->BackupDir());
    QFile f(target);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not books");
    f.close();
    ScriptedFiles files;
    files.answer = target;
    QVERIFY(BackupBooks(*books.session, files));
    QVERIFY(IsSoundBooks(target));
    QVERIFY(books.messages.shown.empty());
}

void TestMaintenance::backupFailureIsReported()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    ScriptedFiles files;
    // A folder cannot be made where a file already sits.
    QFile blocker(books.Dir() + QStringLiteral("blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    files.answer = books.Dir() + QStringLiteral("blocked/x.bak");
    QVERIFY(!BackupBooks(*books.session, files));
    QCOMPARE(books.messages.Last(), MaintenanceTexts::BackupFailed);

    books.messages.Clear();
    files.answer = std::nullopt;
    QVERIFY(!BackupBooks(*books.session, files));
    QVERIFY(books.messages.shown.empty());
}

void TestMaintenance::restoreRefusesUnsoundFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text file") << "text";
    QTest::newRow("damaged books") << "damaged";
    QTest::newRow("database of another program") << "foreign";
    QTest::newRow("missing file") << "missing";
}

void TestMaintenance::restoreRefusesUnsoundFiles()
{
    QFETCH(QString, kind);
    TestBooks books;
    QVERIFY(books.IsValid());
    Session& s = *books.session;
    addCustomer(books.db, QStringLiteral("张三"));
    const QString path = books.Dir() + QStringLiteral("bad.bak");
    if (kind == QStringLiteral("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("hello, these are not books\n");
    } else if (kind == QStringLiteral("damaged")) {
        // A good backup with a page in the middle overwritten.
        ScriptedFiles good;
        good.answer = path;
        QVERIFY(BackupBooks(s, good));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        QVERIFY(size > 8192);
        f.seek(size / 2);
        f.write(QByteArray(4096, '\x5a'));
    } else if (kind == QStringLiteral("foreign")) {
        data::Database other;
        QVERIFY(other.OpenOrCreate(path));
        QVERIFY(other.ExecuteSql(QStringLiteral("create table 员工类别 (x)")));
        other.CloseDatabase();
    }
    const QByteArray before = [&] {
        QFile f(s.DatabasePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    ScriptedFiles files;
    files.answer = path;
    QVERIFY(!RestoreBooks(s, files));
    QCOMPARE(books.messages.Last(), MaintenanceTexts::RestoreFailed);
    QVERIFY(books.db.IsOpen());
    QCOMPARE(customerCount(books.db), 1);
    QFile live(s.DatabasePath());
    QVERIFY(live.open(QIODevice::ReadOnly));
    QCOMPARE(live.readAll(), before);
    QVERIFY(strayFiles(s.RunDir).isEmpty());
}

void TestMaintenance::restoreCancelled()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    ScriptedFiles files;
    QVERIFY(!RestoreBooks(*books.session, files));
    QVERIFY(books.messages.shown.empty());
    QVERIFY(books.db.IsOpen());
    QCOMPARE(files.folder, books.session->BackupDir());
}

void TestMaintenance::newBooks()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    Session& s = *books.session;
    addCustomer(books.db, QStringLiteral("张三"));
    books.messages.answers = {true};
    QVERIFY(StartNewBooks(s));
    QCOMPARE(books.messages.asked.at(0).text, MaintenanceTexts::NewBooksQuestion);
    QCOMPARE(books.messages.asked.at(0).title, MaintenanceTexts::NewBooksTitle);
    QCOMPARE(books.messages.Last(), MaintenanceTexts::NewBooksDone);
    QVERIFY(books.db.IsOpen());
    QCOMPARE(customerCount(books.db), 0);
    QCOMPARE(books.db.ScalarText(QStringLiteral("select 员工类别 from 员工类别 where 员类ID = 1")), QStringLiteral("管理员"));
    QVERIFY(strayFiles(s.RunDir).isEmpty());

    // A damaged template is refused and the books in use stay.
    addCustomer(books.db, QStringLiteral("李四"));
    QFile templ(s.RunDir + QStringLiteral("date/xdate0.bdb"));
    QVERIFY(templ.open(QIODevice::WriteOnly | QIODevice::Truncate));
    templ.write("broken");
    templ.close();
    books.messages.answers = {true};
    QVERIFY(!StartNewBooks(s));
    QCOMPARE(books.messages.Last(), MaintenanceTexts::NewBooksFailed);
    QVERIFY(books.db.IsOpen());
    QCOMPARE(customerCount(books.db), 1);

    // Without a template the books are built from the schema.
    QVERIFY(QFile::remove(s.RunDir + QStringLiteral("date/xdate0.bdb")));
    books.messages.answers = {true};
    QVERIFY(StartNewBooks(s));
    QCOMPARE(customerCount(books.db), 0);
    QVERIFY(strayFiles(s.RunDir).isEmpty());
}

void TestMaintenance::newBooksDeclined()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    addCustomer(books.db, QStringLiteral("张三"));
    books.messages.answers = {false};
    QVERIFY(!StartNewBooks(*books.session));
    QVERIFY(books.messages.shown.empty());
    QCOMPARE(customerCount(books.db), 1);
}

void TestMaintenance::verifyTwiceEqualsOnce()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    data::Database& db = books.db;
    // Older books: no attendance table, a service goods holding stock.
    QVERIFY(db.ExecuteSql(QStringLiteral("drop table 考勤表")));
    QVERIFY(db.ExecuteSql(QStringLiteral("update 货品资料 set 总库存量 = 5 where 货品ID = 1")));
    QVERIFY(db.ExecuteSql(QStringLiteral("insert into 货品资料 (货品编码, 货品名称, 核算方法, 总库存量) values ('a', 'A', 0, 7)")));

    auto snapshot = [&] {
        return db.ScalarText(QStringLiteral("select group_concat(货品ID || ':' || 总库存量, ',') from 货品资料")) + '|' +
               db.ScalarText(QStringLiteral("select group_concat(sql, ';') from sqlite_master where name = '考勤表'"));
    };
    books.messages.answers = {true};
    QVERIFY(VerifyAndUpgrade(*books.session));
    QCOMPARE(books.messages.asked.at(0).title, MaintenanceTexts::VerifyTitle);
    // The upgrade mends service goods only; the stock goods' drift is reported, not hidden.
    QCOMPARE(books.messages.Last(), MaintenanceTexts::VerifyFound + QStringLiteral("\n货品「A」的总库存量 7 与各仓库存合计 0 不符"));
    const QString once = snapshot();
    QVERIFY(db.ExecuteSql(QStringLiteral("insert into 考勤表 (员工ID, 缺勤原因) values (1, '病')")));
    QCOMPARE(db.ScalarDouble(QStringLiteral("select 总库存量 from 货品资料 where 货品ID = 1")), 0.0);
    QCOMPARE(db.ScalarDouble(QStringLiteral("select 总库存量 from 货品资料 where 货品编码 = 'a'")), 7.0);

    books.messages.answers = {true};
    QVERIFY(VerifyAndUpgrade(*books.session));
    QCOMPARE(snapshot(), once);
    QCOMPARE(db.ScalarInt(QStringLiteral("select count(*) from 考勤表")), 1);

    QVERIFY(db.ExecuteSql(QStringLiteral("insert into 分仓库存 (货品ID, 仓库ID, 库存量) "
                                         "select 货品ID, 1, 7 from 货品资料 where 货品编码 = 'a'")));
    books.messages.answers = {true};
    QVERIFY(VerifyAndUpgrade(*books.session));
    QCOMPARE(books.messages.Last(), MaintenanceTexts::VerifyDone);

    books.messages.answers = {false};
    QVERIFY(!VerifyAndUpgrade(*books.session));
}

void TestMaintenance::commandsArePlugged()
{
    TestBooks books;
    QVERIFY(books.IsValid());
    MainWindow main(*books.session);
    RegisterMaintenanceCommands(main);
    for (const char* item : {"备份", "恢复", "启用新帐", "校验与升级"})
        QVERIFY2(main.CommandAction(QString::fromUtf8(item))->isEnabled(), item);
    books.messages.answers = {false};
    QVERIFY(main.RunCommand(QStringLiteral("校验与升级")));
    QCOMPARE(books.messages.asked.back().text, MaintenanceTexts::VerifyQuestion);
}

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
