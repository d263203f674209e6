#include "shell/Startup.h"

#include "data/BooksCheck.h"
#include "data/BooksLock.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/ServerBooks.h"
#include "shell/BooksFolder.h"
#include "shell/BooksWatch.h"
#include "shell/Fonts.h"
#include "shell/LoginWindow.h"
#include "shell/MainWindow.h"
#include "shell/Session.h"
#include "shell/ServerChoice.h"
#include "shell/Settings.h"
#include "shell/maintenance/BooksFile.h"
#include "shell/maintenance/DamagedBooks.h"
#include "shell/maintenance/Maintenance.h"
#include "shell/maintenance/ProgressWindow.h"
#include "ui/WidgetMessages.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QFile>
#include <QTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStorageInfo>

#include <cstdio>
#include <memory>

namespace shell {

std::optional<StartupOptions> ParseArguments(const QStringList& arguments, QString* error)
{
    StartupOptions options;
    options.dataDir = DefaultBooksFolder(QCoreApplication::applicationDirPath());
    const auto valueOf = [&arguments](int& i, const QString& name, QString& value) {
        const QString& a = arguments[i];
        if (a == name && i + 1 < arguments.size()) {
            value = arguments[++i];
            return true;
        }
        if (a.startsWith(name + QLatin1Char('='))) {
            value = a.mid(name.size() + 1);
            return true;
        }
        return false;
    };
    for (int i = 1; i < arguments.size(); ++i) {
        if (valueOf(i, QStringLiteral("--data-dir"), options.dataDir))
            continue;
        if (valueOf(i, QStringLiteral("--server"), options.server)) {
            QString why;
            if (ParseServerAddress(options.server, &why))
                continue;
            if (error)
                *error = why;
            return std::nullopt;
        }
        if (error)
            *error = QStringLiteral("usage: belvo [--data-dir DIR] [--server postgresql://user@host:port/database]");
        return std::nullopt;
    }
    return options;
}

namespace {

namespace mt = MaintenanceTexts;

// Holds a write back until the check of the books after start-up is over,
// showing that it runs; false when it found them damaged.
bool waitForVerdict(BooksWatch& watch)
{
    if (!watch.Done()) {
        ProgressWindow progress(QApplication::activeWindow(), mt::StartProgressTitle);
        progress.Stage(mt::StageCheckingBooks);
        QEventLoop wait;
        QObject::connect(&watch, &BooksWatch::Finished, &wait, &QEventLoop::quit);
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &wait, [&progress] { progress.Report(0, 0); });
        tick.start(50);
        if (!watch.Done())
            wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return watch.Verdict().sound;
}

void writeDamageMark(const QString& path, const QString& reason)
{
    QFile mark(path);
    if (mark.open(QIODevice::WriteOnly | QIODevice::Truncate))
        mark.write(reason.toUtf8());
}

} // namespace

QString WhyBooksNotWritable(const QString& booksPath, qint64 bytesAvailable)
{
    const QFileInfo books(booksPath);
    const QFileInfo folder(books.absolutePath());
    // A full disk refuses every write whatever the permissions say.
    if (bytesAvailable >= 0 && bytesAvailable < kLeastFreeBytes)
        return kDiskFullAtStart.arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (!folder.isWritable())
        return kFolderReadOnly.arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    if (books.exists() && !books.isWritable())
        return kFileReadOnly.arg(QDir::toNativeSeparators(books.absoluteFilePath()));
    return {};
}

namespace {

QString whyNotWritable(const Session& session)
{
    const QStorageInfo disk(QFileInfo(session.DatabasePath()).absolutePath());
    return WhyBooksNotWritable(session.DatabasePath(), disk.isValid() ? disk.bytesAvailable() : -1);
}

// The message of books that cannot be written: a full disk is told as such,
// a refused permission as such.
QString cannotWriteText(const QString& why)
{
    return why.startsWith(kDiskFullAtStart.left(4)) ? why : kCannotWrite.arg(why);
}

// The damaged or unreadable books, with the offer of the newest sound
// backup. True when a backup has taken their place and is open.
bool offerRestore(Session& session, const QString& reason, data::Progress& progress)
{
    progress.SetCancelable(true);
    progress.Stage(mt::StageFindingBackup);
    const QList<BackupFile> backups = ListBackups(session.BackupDir());
    const auto sound = NewestSoundBackup(backups, [&progress] { return progress.Report(0, 0); });
    progress.SetCancelable(false);
    progress.Pause();
    const QString text = DamagedBooksText(session.DatabasePath(), reason, backups, sound);
    if (!sound) {
        session.Messages().Show(text, mt::DamagedTitle, ui::Icon::Error);
        return false;
    }
    const ui::Question question{text, mt::DamagedTitle, ui::Buttons::OkCancel, ui::Answer::Yes, ui::Icon::Error};
    if (session.Messages().Choose(question) != ui::Answer::Yes)
        return false;
    QString kept, why;
    const bool restored = RestoreBackup(session, sound->path, progress, QDateTime::currentDateTime(), &kept, &why);
    progress.Pause();
    if (!restored) {
        session.Messages().Show(mt::RestoreFailed + QLatin1Char('\n') + why, mt::DamagedTitle, ui::Icon::Error);
        return false;
    }
    session.Messages().Show(mt::RestoredAtStart.arg(QFileInfo(sound->path).fileName(),
                                                    mt::KeptAs.arg(QDir::toNativeSeparators(kept))));
    return true;
}

} // namespace

bool OpenBooksAtStart(Session& session, data::BooksLock& lock, data::Progress& progress, PageCheck pages)
{
    ui::Messages& messages = session.Messages();
    data::Database& db = session.Db();
    QDir().mkpath(session.RunDir + QStringLiteral("date"));
    if (!lock.TryLock()) {
        if (lock.CannotWrite()) {
            QString why = whyNotWritable(session);
            if (why.isEmpty())
                why = kFolderReadOnly.arg(QDir::toNativeSeparators(QFileInfo(session.DatabasePath()).absolutePath()));
            messages.Show(cannotWriteText(why), kCannotWriteTitle, ui::Icon::Error);
        } else {
            const QString by = lock.HolderPid() > 0 ? kBooksInUseBy.arg(lock.HolderPid()) : QString();
            messages.Show(kBooksInUse.arg(QDir::toNativeSeparators(session.DatabasePath()), by), kBooksInUseTitle,
                          ui::Icon::Warning);
        }
        return false;
    }
    // No other program holds the books: whatever working files are there
    // were left by a command that did not finish.
    RemoveLeftovers(session.RunDir);

    // New books are made only when there are none; a file that is there but
    // is not our database is reported, never replaced.
    data::Schema::EnsureBooks(session.RunDir);
    if (const QString why = whyNotWritable(session); !why.isEmpty()) {
        messages.Show(cannotWriteText(why), kCannotWriteTitle, ui::Icon::Error);
        return false;
    }
    if (!db.OpenDatabase(session.DatabasePath())) {
        const data::BooksVerdict verdict = data::CheckBooksFile(session.DatabasePath(), data::CheckDepth::Quick);
        if (verdict.sound || !QFileInfo::exists(session.DatabasePath())) {
            messages.Show(kConnectFailed, QString(), ui::Icon::Error);
            return false;
        }
        return offerRestore(session, kConnectFailed + verdict.reason, progress);
    }
    progress.Stage(mt::StageCheckingBooks);
    const auto depth = pages == PageCheck::Now ? data::CheckDepth::Quick : data::CheckDepth::Tables;
    const data::BooksVerdict verdict = data::CheckBooks(db, depth, [&progress] {
        progress.Report(0, 0);
        return true;
    });
    progress.Pause();
    if (!verdict.sound) {
        db.CloseDatabase();
        if (!offerRestore(session, verdict.reason, progress))
            return false;
    }
    return true;
}

bool OpenServerBooksAtStart(Session& session, const QString& address)
{
    // The password is asked when the server wants one that ~/.pgpass does
    // not hold; it is kept for this opening only.
    QString password;
    for (int attempt = 0;; ++attempt) {
        QString why;
        if (data::ServerBooks::EnsureBooks(address, &why, password) && session.Db().OpenDatabase(address, password))
            break;
        const QString reason = why.isEmpty() ? session.Db().LastError() : why;
        if (attempt < 3 && reason.contains(QLatin1String("password"), Qt::CaseInsensitive)) {
            bool typed = false;
            password = QInputDialog::getText(nullptr, kServerPasswordTitle,
                                             kServerPasswordPrompt.arg(data::ServerBooks::DisplayName(address)),
                                             QLineEdit::Password, QString(), &typed);
            if (typed)
                continue;
        }
        std::fprintf(stderr, "belvo: %s: %s\n", qPrintable(data::ServerBooks::DisplayName(address)), qPrintable(reason));
        session.Messages().Show(kConnectFailed, QString(), ui::Icon::Error);
        return false;
    }
    const data::BooksVerdict verdict = data::CheckBooks(session.Db(), data::CheckDepth::Quick);
    if (!verdict.sound) {
        session.Db().CloseDatabase();
        session.Messages().Show(kConnectFailed + verdict.reason, QString(), ui::Icon::Error);
        return false;
    }
    return true;
}

void ReportStorageFailures(Session& session)
{
    ui::Messages* messages = &session.Messages();
    session.Db().SetStorageFailureHandler([messages](data::StorageFailure failure) {
        const QString& text = failure == data::StorageFailure::DiskFull   ? kDiskFull
                              : failure == data::StorageFailure::ReadOnly ? kStorageReadOnly
                                                                          : kStorageIoError;
        messages->Show(text, kStorageFailedTitle, ui::Icon::Error);
    });
}

namespace {

// What the login ends with when the shopkeeper chose other books.
constexpr int kOtherBooks = -2;

// One run of the program on the books options names, to the end of the
// program or to the choice of other books (kOtherBooks, the choice in
// `chosen`).
int runOnBooks(const StartupOptions& options, const CommandRegistration& registerCommands, QString& chosen)
{
    data::Database db;
    ui::WidgetMessages messages;
    Session session(db, messages);
    QDir().mkpath(options.dataDir);
    session.RunDir = QDir(options.dataDir).absolutePath() + QLatin1Char('/');
    session.OperationOk = false;

    // Held until the program ends: a second program on these books is
    // refused. Books on a server take any number of programs at once.
    data::BooksLock lock(session.DatabasePath());
    // The pages are checked while the shopkeeper logs in, unless that check
    // found them damaged last time: then first, with a backup offered.
    const bool onServer = !options.server.isEmpty();
    const QString damageMark = BooksWatch::DamageMarkPath(session.RunDir);
    const bool checkFirst = !onServer && QFileInfo::exists(damageMark);
    if (onServer) {
        if (!OpenServerBooksAtStart(session, options.server))
            return 1;
    } else {
        ProgressWindow progress(nullptr, mt::StartProgressTitle);
        if (!OpenBooksAtStart(session, lock, progress, checkFirst ? PageCheck::Now : PageCheck::Later))
            return 1;
    }
    if (checkFirst)
        QFile::remove(damageMark);
    ReportStorageFailures(session);

    // Goes after the main window, whose closing windows may still write.
    // Books on a server have no pages of their own to check or copy.
    BooksWatch watch(session.RunDir, QDate::currentDate(), !checkFirst);
    if (!onServer)
        db.SetWriteGate([&watch] { return waitForVerdict(watch); });
    auto ungate = qScopeGuard([&db] { db.SetWriteGate({}); });

    session.CurrentOperator = ReadDefaultOperator(session);
    // Declared after the session and the connection: it closes the
    // connection when it goes, and goes first.
    auto window = std::make_unique<MainWindow>(session);
    messages.SetParent(window.get());

    bool damaged = false;
    QObject::connect(&watch, &BooksWatch::StageChanged, window.get(), &MainWindow::ShowBackgroundWork);
    QObject::connect(&watch, &BooksWatch::Finished, window.get(), [&](bool sound) {
        if (sound)
            return;
        damaged = true;
        writeDamageMark(damageMark, watch.Verdict().reason);
        messages.Show(kDamagedFoundLater.arg(watch.Verdict().reason), mt::DamagedTitle, ui::Icon::Error);
        QCoreApplication::exit(1);
    });
    if (!onServer)
        watch.Start();
    {
        LoginWindow login(session, window.get());
        // The benchmark times start-up to the login window: with this set the
        // program says so on its output as soon as the window is up, and leaves.
        if (qEnvironmentVariableIsSet("BELVO_EXIT_AT_LOGIN"))
            QTimer::singleShot(0, &login, [&login] {
                std::fputs("login window shown\n", stdout);
                std::fflush(stdout);
                login.reject();
            });
        const int result = login.exec();
        if (result == LoginWindow::ChangeBooks && !damaged) {
            chosen = login.ChosenBooks();
            return kOtherBooks;
        }
        if (result != QDialog::Accepted || !session.OperationOk || damaged)
            return damaged ? 1 : 0;
    }

    session.WorkDate = QDate::currentDate();
    LoadWorkSettings(session);
    if (registerCommands)
        registerCommands(*window);
    window->RefreshStatusBar();

    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(window.get(), &MainWindow::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    window->show();
    const int code = QApplication::exec();
    return damaged ? 1 : code;
}

} // namespace

int RunProgram(const StartupOptions& options, const CommandRegistration& registerCommands)
{
    if (!ApplyChineseFont())
        std::fprintf(stderr, "belvo: no Chinese font found (install fonts-noto-cjk); texts may not show\n");
    StartupOptions books = options;
    const QString optionsPath = QDir(options.dataDir).absolutePath() + QStringLiteral("/选项.ini");
    // The command line names the books for this run; else 选项.ini does.
    if (books.server.isEmpty())
        books.server = ReadChosenServer(optionsPath);
    for (;;) {
        QString chosen;
        const int code = runOnBooks(books, registerCommands, chosen);
        if (code != kOtherBooks)
            return code;
        WriteChosenServer(optionsPath, chosen);
        books.server = chosen;
    }
}

} // namespace shell
