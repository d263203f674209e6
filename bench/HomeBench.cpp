/*
 * Times the home screen and the main window as a user first meets them, and returns rows of median
 * milliseconds with a note and a target. MeasureHomeScreen moves the session's work date to the
 * newest sale. Each run then builds a fresh HomeWidget, times its first paint, and turns the event
 * loop until the widget reports Filled, keeping the longest single turn. The quick and
 * twelve-month figure computations are timed on their own for the note.
 * MeasureMainWindowAfterLogin times the whole path from loading work settings to a painted window,
 * and lets each hidden window settle before the next run.
 */
#include "HomeBench.h"

#include "Timing.h"
#include "data/Database.h"
#include "home/HomeFigures.h"
#include "home/HomeWidget.h"
#include "shell/MainWindow.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "Commands.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>

namespace bench {

std::vector<MeasuredRow> MeasureHomeScreen(shell::Session& session, int runs)
{
    data::Database& db = session.Db();
    // When no valid ISO date comes back, the work date stays as the session already had it.
    const QDate newest = QDate::fromString(db.ScalarText(QStringLiteral("SELECT max(日期) FROM 销售单")), Qt::ISODate);
    if (newest.isValid())
        session.WorkDate = newest;
    std::vector<double> shown, filled, pause;
    // At least three runs, so the median below has a middle to pick: with runs = 1, three widgets
    // are built and index 1 of the sorted times is taken.
    for (int i = 0; i < std::max(runs, 3); ++i) {
        QElapsedTimer timer;
        timer.start();
        // A new widget each run, so every run starts with no figures read; the callback ignores
        // whatever text it is given.
        home::HomeWidget w(session, [](const QString&) {});
        w.resize(1000, 640);
        w.show();
        w.grab(); // painted once, as the main window shows it
        shown.push_back(double(timer.nsecsElapsed()) / 1e6);
        // The longest the screen does not answer while its figures are read.
        double longest = 0;
        // Each turn is timed alone, so the longest single turn shows how long the screen stops
        // answering, apart from the total fill time.
        while (!w.Filled()) {
            QElapsedTimer turn;
            turn.start();
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            longest = std::max(longest, double(turn.nsecsElapsed()) / 1e6);
        }
        filled.push_back(double(timer.nsecsElapsed()) / 1e6);
        pause.push_back(longest);
    }
    const double quick = MedianMs(runs, [&] { home::ComputeHomeFigures(db, session.WorkDate); });
    const double months = MedianMs(runs, [&] { home::ComputeMonthFigures(db, session.WorkDate); });
    // Takes its own copy, sorts it and returns the upper middle; with four times it returns index
    // 2.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {{QStringLiteral("home screen shown (figures follow)"), median(shown),
             QStringLiteral("on %1").arg(session.WorkDate.toString(Qt::ISODate)), QStringLiteral("<200 ms")},
            {QStringLiteral("home screen figures filled"), median(filled),
             QStringLiteral("quick figures %1 ms, 12 months %2 ms").arg(quick, 0, 'f', 1).arg(months, 0, 'f', 1),
             QString()},
            {QStringLiteral("home screen longest pause while filling"), median(pause),
             QStringLiteral("one turn of the event loop"), QString()}};
}

std::vector<MeasuredRow> MeasureMainWindowAfterLogin(shell::Session& session, int runs)
{
    std::vector<double> usable;
    for (int i = 0; i < std::max(runs, 3); ++i) {
        QElapsedTimer timer;
        timer.start();
        shell::LoadWorkSettings(session);
        auto window = std::make_unique<shell::MainWindow>(session);
        app::RegisterCommands(*window);
        window->RefreshStatusBar();
        window->resize(1024, 700);
        window->show();
        window->grab();
        // One turn of the event loop after the paint is part of what counts as usable.
        QApplication::processEvents();
        usable.push_back(double(timer.nsecsElapsed()) / 1e6);
        window->hide();
        // The next run's window is measured without this one's figures still coming in.
        for (int turn = 0; turn < 200; ++turn)
            QApplication::processEvents();
    }
    // The median, as in MeasureHomeScreen; the list holds at least three times.
    std::sort(usable.begin(), usable.end());
    return {{QStringLiteral("main window usable after login"), usable[usable.size() / 2],
             QStringLiteral("commands, status bar, first paint"), QStringLiteral("<150 ms")}};
}

} // namespace bench
