// The Debian package cpack makes of the build: unpacked into a scratch
// root it holds the program, its menu entry, icon and guide where the
// desktop finds them, and it depends on the packages the program needs at
// run time, including those it only loads or reads.

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// Runs a program to its end; its standard output, or nothing when it
// failed.
std::optional<QString> run(const QString& program, const QStringList& arguments, const QString& workDir = {})
{
    QProcess p;
    // An empty workDir leaves the child in the current directory.
    p.setWorkingDirectory(workDir);
    // Standard error goes straight to the test's output, so only standard output is captured and
    // returned.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, arguments);
    // The process gets up to 300000 ms (five minutes); a timeout, a crash or a non-zero exit all
    // give nullopt.
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// initTestCase builds and unpacks the package once; the other tests read the unpacked tree under
// root() or query the .deb at m_deb.
class DebianPackageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void installsFile_data();
    void installsFile();
    void menuEntryNamesProgramAndIcon();
    void dependsOn_data();
    void dependsOn();

private:
    // The scratch directory holds both the built package and the unpacked root, and is removed
    // with the test object.
    QTemporaryDir m_scratch;
    QString m_deb;
    QString root() const { return m_scratch.filePath(QStringLiteral("root")); }
};

void DebianPackageTest::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    const QString out = m_scratch.filePath(QStringLiteral("package"));
    // BELVO_CPACK and BELVO_BUILD_DIR are build-time macros; cpack runs in the build directory and
    // writes its DEB output to out.
    QVERIFY(run(QStringLiteral(BELVO_CPACK), {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), out},
                QStringLiteral(BELVO_BUILD_DIR)));
    const QStringList debs = QDir(out).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // Exactly one .deb must come out, or m_deb would be ambiguous.
    QCOMPARE(debs.size(), 1);
    m_deb = QDir(out).filePath(debs.front());
    // dpkg-deb -x only extracts the files into root, without installing anything.
    QVERIFY(run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, root()}));
}

void DebianPackageTest::installsFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    // Paths are relative to the unpacked root; the executable flag is compared both ways, so data
    // files must not be executable either.
    QTest::newRow("program") << "usr/bin/belvo" << true;
    QTest::newRow("menu entry") << "usr/share/applications/belvo.desktop" << false;
    QTest::newRow("icon") << "usr/share/icons/hicolor/256x256/apps/belvo.png" << false;
    QTest::newRow("guide") << "usr/share/belvo/guide/index.html" << false;
}

void DebianPackageTest::installsFile()
{
    QFETCH(QString, path);
    QFETCH(bool, executable);
    const QFileInfo file(QDir(root()).filePath(path));
    QVERIFY2(file.isFile(), qPrintable(path));
    QVERIFY(file.size() > 0);
    QCOMPARE(file.isExecutable(), executable);
}

void DebianPackageTest::menuEntryNamesProgramAndIcon()
{
    QSettings entry(QDir(root()).filePath(QStringLiteral("usr/share/applications/belvo.desktop")),
                    QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    // Only the first space-separated word of Exec is kept, dropping any arguments, and it must
    // name an executable in usr/bin.
    const QString program = entry.value(QStringLiteral("Exec")).toString().section(u' ', 0, 0);
    QVERIFY(QFileInfo(QDir(root()).filePath(QStringLiteral("usr/bin/") + program)).isExecutable());
    // Icon is a bare name, so .png is appended to look for it in the 256x256 icon directory.
    QVERIFY(QFileInfo::exists(QDir(root()).filePath(QStringLiteral("usr/share/icons/hicolor/256x256/apps/")
                                                    + entry.value(QStringLiteral("Icon")).toString()
                                                    + QStringLiteral(".png"))));
}

void DebianPackageTest::dependsOn_data()
{
    QTest::addColumn<QString>("package");
    QTest::newRow("Qt widgets") << "libqt6widgets6";
    QTest::newRow("Qt printing") << "libqt6printsupport6";
    QTest::newRow("Qt charts") << "libqt6charts6";
    QTest::newRow("SQLite") << "libsqlite3-0";
    // Package names are regex fragments, so a versioned name such as libicu followed by digits
    // matches any version.
    QTest::newRow("ICU") << "libicu[0-9]+";
    QTest::newRow("spreadsheet writer (loaded at run time)") << "libxlsxwriter[0-9]+";
    QTest::newRow("zip") << "libquazip1-qt6-[0-9]+";
    QTest::newRow("old spreadsheets") << "libfreexl[0-9]+";
    QTest::newRow("CJK fonts") << "fonts-noto-cjk";
    QTest::newRow("Qt's Chinese texts") << "qt6-translations-l10n";
}

void DebianPackageTest::dependsOn()
{
    QFETCH(QString, package);
    const std::optional<QString> depends =
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb, QStringLiteral("Depends")});
    QVERIFY(depends);
    // The name must start the field or follow a comma, and end at a version bracket, a comma or
    // the end; so libqt6charts6 would not match inside libqt6charts6-dev.
    const QRegularExpression entry(QStringLiteral("(^|,\\s*)") + package + QStringLiteral("(\\s*\\(|\\s*,|\\s*$)"));
    // trimmed() drops the newline dpkg-deb prints, which would otherwise stop $ from matching the
    // last entry.
    QVERIFY2(entry.match(depends->trimmed()).hasMatch(), qPrintable(*depends));
}

QTEST_GUILESS_MAIN(DebianPackageTest)
#include "tst_debianpackage.moc"
