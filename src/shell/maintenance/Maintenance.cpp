/*
 * Carries out backup, restore, starting new books, and verify-and-upgrade. Each asks first through
 * the session's messages or a FileChooser, then hands file work to WriteBackup or ReplaceBooks
 * along with the Progress, pauses the progress window before any message, and reports failure with
 * the reason those calls return. Restore and new books first keep the books in use under a named
 * copy in the backup folder and show that path afterwards. Verify writes its upgrades before it
 * allows stopping, so only the reading part can be cancelled.
 */
#include "shell/maintenance/Maintenance.h"

#include "data/BooksCheck.h"
#include "data/CostMethod.h"
#include "data/Database.h"
#include "data/FileSync.h"
#include "data/Numbering.h"
#include "data/Progress.h"
#include "data/Schema.h"
#include "data/SchemaSql.h"
#include "shell/Session.h"
#include "shell/maintenance/BooksFile.h"
#include "shell/maintenance/Consistency.h"
#include "shell/maintenance/FileChooser.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace shell {

namespace t = MaintenanceTexts;

namespace {

QString templatePath(const Session& session) { return session.RunDir + QStringLiteral("date/xdate0.bdb"); }

// New books come from the template; when it is missing they are built from
// the schema, never from whatever happens to be lying around.
bool newBooksSource(const Session& session, QString& source, bool& madeHere)
{
    madeHere = false;
    source = templatePath(session);
    if (QFileInfo::exists(source))
        return true;
    // The fallback is built by the schema under a working name in the date folder; madeHere is set
    // even when building fails, so the caller always removes it.
    source = data::WorkingName(session.RunDir + QStringLiteral("date"), QStringLiteral("template"));
    data::Database fresh;
    const bool ok = fresh.OpenOrCreate(source) && data::Schema::CreateNewBooks(fresh);
    fresh.CloseDatabase();
    madeHere = true;
    return ok;
}

QString withReason(const QString& message, const QString& why)
{
    // An empty reason leaves the message alone; otherwise the reason goes on its own line below
    // it.
    return why.isEmpty() ? message : message + QLatin1Char('\n') + why;
}

QString keptLine(const QString& path) { return t::KeptAs.arg(QDir::toNativeSeparators(path)); }

} // namespace

QString BackupProposedName(const QDate& day) { return QStringLiteral("date-") + data::DateText(day); }

QString RestoreQuestionText(const QString& path)
{
    const QFileInfo info(path);
    // The size uses the traditional 1024-based units with one decimal, e.g. 1,536,000 bytes shows
    // as 1.5 MB.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    return t::RestoreQuestion.arg(QDir::toNativeSeparators(info.absoluteFilePath()),
                                  info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                  chinese.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat));
}

bool BackupBooks(Session& session, FileChooser& files, data::Progress& progress, const QDate& today)
{
    QDir().mkpath(session.BackupDir());
    const auto target = files.SaveFileName(session.BackupDir(), BackupProposedName(today));
    if (!target || target->isEmpty())
        return false;
    QString why;
    const bool written = WriteBackup(session.Db(), *target, progress, &why, session.BackupDir());
    // Hides the progress window before any message box appears.
    progress.Pause();
    if (!written) {
        session.Messages().Show(withReason(t::BackupFailed, why));
        return false;
    }
    return true;
}

bool RestoreBackup(Session& session, const QString& backup, data::Progress& progress, const QDateTime& now,
                   QString* keptAs, QString* why)
{
    QDir().mkpath(session.BackupDir());
    // The kept copy's path is worked out before the replace; keptAs is only written when the
    // replace succeeds.
    const QString keep = KeptBooksPath(session.BackupDir(), t::KeptBeforeRestore, now);
    if (!ReplaceBooks(session.Db(), session.DatabasePath(), backup, keep, progress, why))
        return false;
    if (keptAs)
        *keptAs = keep;
    return true;
}

bool RestoreBooks(Session& session, FileChooser& files, data::Progress& progress, const QDateTime& now)
{
    const auto source = files.OpenFileName(session.BackupDir());
    if (!source || source->isEmpty())
        return false;
    const ui::Question question{RestoreQuestionText(*source), t::RestoreTitle, ui::Buttons::OkCancel,
                                ui::Answer::Cancel, ui::Icon::Warning};
    // Anything but Yes, including the default Cancel, leaves the books as they are.
    if (session.Messages().Choose(question) != ui::Answer::Yes)
        return false;
    QString kept, why;
    const bool restored = RestoreBackup(session, *source, progress, now, &kept, &why);
    progress.Pause();
    if (!restored) {
        session.Messages().Show(withReason(t::RestoreFailed, why));
        return false;
    }
    session.Messages().Show(t::RestoreDone + QLatin1Char('\n') + keptLine(kept));
    return true;
}

bool StartNewBooks(Session& session, data::Progress& progress, const QDateTime& now)
{
    const ui::Question question{t::NewBooksQuestion, t::NewBooksTitle, ui::Buttons::OkCancel, ui::Answer::Cancel,
                                ui::Icon::Warning};
    if (session.Messages().Choose(question) != ui::Answer::Yes)
        return false;
    QString source;
    bool madeHere = false;
    QString why;
    QDir().mkpath(session.BackupDir());
    const QString keep = KeptBooksPath(session.BackupDir(), t::KeptBeforeNewBooks, now);
    // Short-circuits: without a source ReplaceBooks is not called and why stays empty, so only the
    // failure message shows.
    const bool ok = newBooksSource(session, source, madeHere) &&
                    ReplaceBooks(session.Db(), session.DatabasePath(), source, keep, progress, &why);
    // Removes only a template built here, on success and failure alike; the shipped template is
    // left in place.
    if (madeHere)
        QFile::remove(source);
    progress.Pause();
    if (!ok) {
        session.Messages().Show(withReason(t::NewBooksFailed, why));
        return false;
    }
    session.Messages().Show(t::NewBooksDone + QLatin1Char('\n') + keptLine(keep));
    return true;
}

bool VerifyAndUpgrade(Session& session, data::Progress& progress)
{
    if (!session.Messages().Ask(t::VerifyQuestion, t::VerifyTitle))
        return false;
    data::Database& db = session.Db();
    // Gives goods with 核算方法 1 a 总库存量 of 0, the step that keeps service goods free of stock;
    // running it again changes nothing.
    db.ExecuteSql(QStringLiteral("update 货品资料 set 总库存量 = 0 where 核算方法 = 1"));
    db.ExecuteScript(QString::fromUtf8(data::Schema::AttendanceTableSql));
    db.ExecuteScript(QString::fromUtf8(data::Schema::ReportIndexesSql));
    // Books made before the costing choice keep the method their 加权价 was built by.
    if (!data::StoredCostMethod(db))
        data::WriteCostMethod(db, data::ReadCostMethod(db));

    // Reading only from here on: stopping loses nothing.
    progress.SetCancelable(true);
    progress.Stage(t::StageVerifying);
    bool stopped = false;
    // The flag latches: once any Report returns false, stopped stays true and keepGoing returns
    // false for every later check.
    const auto keepGoing = [&] { return !(stopped = stopped || !progress.Report(0, 0)); };
    QStringList findings;
    const data::BooksVerdict pages = data::CheckBooks(db, data::CheckDepth::Quick, keepGoing);
    // A verdict reached after a stop is not reported, since the check may have been cut short.
    if (!pages.sound && !stopped)
        findings << t::BooksDamaged.arg(pages.reason);
    if (!stopped) {
        // Hands keepGoing to the database for as long as the consistency queries run; the watch
        // ends with this block.
        data::Database::Watch watch(db, keepGoing);
        findings << CheckConsistency(db);
    }
    progress.SetCancelable(false);
    progress.Pause();
    if (stopped) {
        session.Messages().Show(t::VerifyStopped);
        return false;
    }
    if (findings.isEmpty()) {
        session.Messages().Show(t::VerifyDone);
        return true;
    }
    // A message box cannot hold thousands of lines: the first ones show
    // where to look, the count says how much more there is.
    constexpr qsizetype shown = 30;
    QStringList text{t::VerifyFound};
    text << findings.mid(0, shown);
    // E.g. 45 findings: the first 30 are shown, then a line saying 15 more.
    if (findings.size() > shown)
        text << t::VerifyMore(findings.size() - shown);
    session.Messages().Show(text.join(QLatin1Char('\n')));
    return true;
}

} // namespace shell
