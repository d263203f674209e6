#include "shell/maintenance/Maintenance.h"

#include "data/Database.h"
#include "data/Numbering.h"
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
#include <QUuid>

namespace shell {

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
    source = session.RunDir + QStringLiteral("date/template.") + QUuid::createUuid().toString(QUuid::Id128) +
             QStringLiteral(".tmp");
    data::Database fresh;
    const bool ok = fresh.OpenOrCreate(source) && data::Schema::CreateNewBooks(fresh);
    fresh.CloseDatabase();
    madeHere = true;
    return ok;
}

} // namespace

QString BackupProposedName(const QDate& day) { return QStringLiteral("date-") + data::DateText(day); }

bool BackupBooks(Session& session, FileChooser& files, const QDate& today)
{
    QDir().mkpath(session.BackupDir());
    const auto target = files.SaveFileName(session.BackupDir(), BackupProposedName(today));
    if (!target || target->isEmpty())
        return false;
    if (!WriteBackup(session.Db(), *target)) {
        session.Messages().Show(MaintenanceTexts::BackupFailed);
        return false;
    }
    return true;
}

bool RestoreBooks(Session& session, FileChooser& files)
{
    const auto source = files.OpenFileName(session.BackupDir());
    if (!source || source->isEmpty())
        return false;
    if (!ReplaceBooks(session.Db(), session.DatabasePath(), *source)) {
        session.Messages().Show(MaintenanceTexts::RestoreFailed);
        return false;
    }
    session.Messages().Show(MaintenanceTexts::RestoreDone);
    return true;
}

bool StartNewBooks(Session& session)
{
    if (!session.Messages().Ask(MaintenanceTexts::NewBooksQuestion, MaintenanceTexts::NewBooksTitle))
        return false;
    QString source;
    bool madeHere = false;
    bool ok = newBooksSource(session, source, madeHere) &&
              ReplaceBooks(session.Db(), session.DatabasePath(), source);
    if (madeHere)
        QFile::remove(source);
    session.Messages().Show(ok ? MaintenanceTexts::NewBooksDone : MaintenanceTexts::NewBooksFailed);
    return ok;
}

bool VerifyAndUpgrade(Session& session)
{
    if (!session.Messages().Ask(MaintenanceTexts::VerifyQuestion, MaintenanceTexts::VerifyTitle))
        return false;
    data::Database& db = session.Db();
    db.ExecuteSql(QStringLiteral("update 货品资料 set 总库存量 = 0 where 核算方法 = 1"));
    db.ExecuteScript(QString::fromUtf8(data::Schema::AttendanceTableSql));
    const QStringList findings = CheckConsistency(db);
    if (findings.isEmpty()) {
        session.Messages().Show(MaintenanceTexts::VerifyDone);
        return true;
    }
    // A message box cannot hold thousands of lines: the first ones show
    // where to look, the count says how much more there is.
    constexpr qsizetype shown = 30;
    QStringList text{MaintenanceTexts::VerifyFound};
    text << findings.mid(0, shown);
    if (findings.size() > shown)
        text << MaintenanceTexts::VerifyMore(findings.size() - shown);
    session.Messages().Show(text.join(QLatin1Char('\n')));
    return true;
}

} // namespace shell
