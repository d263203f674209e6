#include "shell/BooksFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Where the books go without --data-dir: beside a program run from its own
// folder, in the user's data folder for an installed one.
class BooksFolderTest : public QObject {
    Q_OBJECT
private slots:
    void choose_data();
    void choose();
};

void BooksFolderTest::choose_data()
{
    QTest::addColumn<QString>("programPath"); // under a temporary folder
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("installedLayout"); // share/belvo beside bin
    QTest::addColumn<bool>("inUserData");
    QTest::newRow("build folder") << "build" << true << false << false;
    QTest::newRow("folder not writable") << "opt/belvo" << false << false << true;
    QTest::newRow("installed, writable by root") << "usr/bin" << true << true << true;
    QTest::newRow("a bin without share/belvo") << "tools/bin" << true << false << false;
}

void BooksFolderTest::choose()
{
    QFETCH(QString, programPath);
    QFETCH(bool, writable);
    QFETCH(bool, installedLayout);
    QFETCH(bool, inUserData);
    QTemporaryDir root;
    QDir dir(root.path());
    QVERIFY(dir.mkpath(programPath));
    if (installedLayout)
        QVERIFY(dir.mkpath(programPath + QStringLiteral("/../share/belvo")));
    const QString program = dir.filePath(programPath);
    const QString userData = dir.filePath(QStringLiteral("home/.local/share/belvo"));
    QCOMPARE(shell::ChooseBooksFolder(program, writable, userData), inUserData ? userData : program);
}

QTEST_MAIN(BooksFolderTest)
#include "tst_BooksFolder.moc"
