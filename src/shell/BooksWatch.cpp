/*
 * Runs the start-up page check and the daily copy on a worker thread. It reports back through
 * queued calls, so the signals, m_done and m_verdict are touched only on the object's own thread.
 * Start launches run once. The destructor sets m_stop and joins the thread, and both the check and
 * the copy poll m_stop so they can end early.
 */
#include "shell/BooksWatch.h"

#include "data/Database.h"
#include "shell/DailyCopy.h"
#include "shell/maintenance/MaintenanceTexts.h"

#include <QMetaObject>

namespace shell {

BooksWatch::BooksWatch(QString runDir, QDate workDate, bool checkPages, QObject* parent)
    : QObject(parent), m_runDir(std::move(runDir)), m_workDate(workDate), m_checkPages(checkPages)
{
}

BooksWatch::~BooksWatch()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

QString BooksWatch::DamageMarkPath(const QString& runDir) { return runDir + QStringLiteral("date/date.bdb.damaged"); }

void BooksWatch::Start()
{
    // Never starts a second thread: not while one is still joinable, and not after the verdict has
    // arrived.
    if (!m_thread.joinable() && !m_done)
        m_thread = std::thread([this] { run(); });
}

void BooksWatch::tell(const QString& stage)
{
    QMetaObject::invokeMethod(this, [this, stage] { emit StageChanged(stage); }, Qt::QueuedConnection);
}

void BooksWatch::finish(data::BooksVerdict verdict)
{
    QMetaObject::invokeMethod(
        this,
        [this, verdict] {
            m_verdict = verdict;
            m_done = true;
            emit StageChanged(QString());
            emit Finished(verdict.sound);
        },
        Qt::QueuedConnection);
}

void BooksWatch::run()
{
    const QString books = m_runDir + QStringLiteral("date/date.bdb");
    if (m_checkPages) {
        tell(MaintenanceTexts::StageCheckingBooks);
        const data::BooksVerdict verdict =
            data::CheckBooksFile(books, data::CheckDepth::Quick, [this] { return !m_stop.load(); });
        // Stopped because the program ends: nothing is judged, nothing copied.
        if (m_stop)
            return;
        if (!verdict.sound) {
            finish(verdict);
            return;
        }
    }
    data::Database db;
    if (db.OpenDatabase(books)) {
        tell(kCopyingBooks);
        // The copy's result is ignored, so a failed copy still ends with a sound verdict.
        MakeDailyCopy(db, m_runDir, m_workDate, [this] { return !m_stop.load(); });
        if (m_stop)
            return;
    }
    finish({true, {}});
}

} // namespace shell
