/*
 * Compares the same books kept in a local file and on a server database. RunServerBenchmark copies
 * the books file into a temporary directory and opens it as one Books bundle. It copies those
 * books to the server and opens the server as a second bundle, then times saves and browse steps
 * on each. Finally it runs the concurrent counters test against the server alone. Each Books ties
 * a Database, a message sink and a Session together, so every side and every thread has its own.
 */
#include "ServerBench.h"

#include "BenchMessages.h"
#include "SaveTiming.h"
#include "Timing.h"
#include "data/BooksTransfer.h"
#include "data/Database.h"
#include "data/FileSync.h"
#include "data/Numbering.h"
#include "documents/DocumentPositions.h"
#include "shell/Session.h"
#include "trade/GoodsDocument.h"
#include "trade/StockPosting.h"

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace bench {

namespace {

// Member order matters: session is built from db and messages, which are declared first and so are
// constructed before it.
struct Books {
    data::Database db;
    BenchMessages messages;
    shell::Session session{db, messages};
};

bool open(Books& b, const QString& path, const QString& runDir)
{
    b.session.RunDir = runDir;
    b.session.CurrentOperator = QStringLiteral("管理员");
    b.session.WorkDate = QDate::currentDate();
    if (!b.db.OpenDatabase(path)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(b.db.LastError()));
        return false;
    }
    return true;
}

double browseStepMs(data::Database& db, int runs)
{
    const int count = documents::DocumentCount(db, QStringLiteral("销售单"));
    int position = count - 1;
    // Runs at least 50 steps whatever runs is, walking backwards from the last document of that
    // list and wrapping to the end after position 0; with count 3 the positions are 2, 1, 0, 2 and
    // so on.
    return MedianMs(std::max(runs, 50), [&] {
        const QString number = documents::DocumentNumberAt(db, QStringLiteral("销售单"), position);
        trade::LoadDocumentHeader(db, trade::DeliveryKind(), number);
        trade::LoadGoodsLines(db, number);
        position = position > 0 ? position - 1 : count - 1;
    });
}

// `counters` programs at once, each saving `each` five-line receipts tagged
// with its name. Documents per second over all, the slowest save, and
// whether each counter's documents are all there.
void counters(const QString& address, const QString& runDir, int counters, int each)
{
    std::vector<double> slowest(size_t(counters), 0.0);
    std::vector<int> saved(size_t(counters), 0);
    // The millisecond timestamp makes this run's remarks differ from those of earlier runs on the
    // same server, so the later count finds only this run's documents.
    const QString run = QString::number(QDateTime::currentMSecsSinceEpoch());
    const double wall = Milliseconds([&] {
        std::vector<std::thread> threads;
        for (int c = 0; c < counters; ++c)
            threads.emplace_back([&, c] {
                // Each thread opens its own connection through its own Books, so the counters
                // contend as separate programs would. A thread writes slowest and saved only at
                // its own index; if it cannot open the books, its saved count stays 0.
                Books b;
                if (!open(b, address, runDir))
                    return;
                trade::GoodsLines lines = FiftyLines(b.db, true);
                // Keeps at most five lines, fewer if the books hold fewer stock goods.
                lines.resize(std::min<size_t>(lines.size(), 5));
                for (int i = 0; i < each; ++i) {
                    trade::DocumentHeader h;
                    h.date = b.session.WorkDate;
                    h.partnerId = 1;
                    h.warehouseId = 1;
                    h.salespersonId = 1;
                    h.remark = QStringLiteral("bench %1 %2").arg(run).arg(c);
                    h.number = data::NewDocumentNumberFor(b.db, trade::ReceiptKind().prefix, h.date);
                    bool ok = false;
                    // Only the save is timed, since the number is drawn before it; the per-counter
                    // figure keeps the running maximum.
                    slowest[size_t(c)] = std::max(slowest[size_t(c)], Milliseconds([&] {
                        ok = trade::SaveGoodsDocument(b.session, trade::ReceiptKind(), h, lines, QString());
                    }));
                    saved[size_t(c)] += ok ? 1 : 0;
                }
            });
        for (std::thread& t : threads)
            t.join();
    });
    Books check;
    if (!open(check, address, runDir))
        return;
    int total = 0, present = 0;
    for (int c = 0; c < counters; ++c) {
        total += saved[size_t(c)];
        // Counts distinct numbers per tag, so present equals total only when every saved receipt
        // is in the books under a number of its own.
        present += int(check.db.ScalarInt(QStringLiteral("select count(distinct 单号) from 采购单 where 备注=?"),
                                          {QStringLiteral("bench %1 %2").arg(run).arg(c)}));
    }
    const double worst = *std::max_element(slowest.begin(), slowest.end());
    // Throughput divides by the wall time of all threads, including opening the books; for
    // example, 100 receipts in 5000 ms gives 20.0 documents/s.
    std::printf("%d counter(s): %d of %d receipts saved, %.1f documents/s, slowest save %.1f ms, %s\n", counters, total,
                counters * each, total * 1000.0 / wall, worst,
                present == total ? "every one in the books once" : "DOCUMENTS LOST OR DUPLICATED");
}

} // namespace

int RunServerBenchmark(const QString& booksDir, const QString& address, int runs)
{
    // The file measures run on a copy beside the books, as `run` does.
    QTemporaryDir work(QDir(booksDir).filePath(QStringLiteral("bench-XXXXXX")));
    const QString dir = work.path() + QLatin1Char('/');
    const QString file = dir + QStringLiteral("date/date.bdb");
    if (!work.isValid() || !QDir(dir).mkpath(QStringLiteral("date")) ||
        !data::CopyFileSynced(QDir(booksDir).filePath(QStringLiteral("date/date.bdb")), file)) {
        std::fprintf(stderr, "cannot copy the books of %s to measure on\n", qPrintable(booksDir));
        return 1;
    }
    Books local;
    if (!open(local, file, dir))
        return 1;
    // why stays empty on success, and a non-empty why after the timed copy is the only failure
    // signal, so the copy is timed even when it fails.
    QString why;
    const double copyMs = Milliseconds([&] {
        if (!data::CopyBooksToServer(local.db, address, {}, &why))
            std::fprintf(stderr, "cannot copy the books to %s: %s\n", qPrintable(address), qPrintable(why));
    });
    if (!why.isEmpty())
        return 1;
    Books server;
    if (!open(server, address, dir))
        return 1;
    std::printf("books of %s copied to the server in %.1f s\n\n", qPrintable(booksDir), copyMs / 1000.0);

    const trade::GoodsLines lines = FiftyLines(local.db, true);
    const double fileSave = MedianSaveMs(local.session, trade::ReceiptKind(), lines, runs);
    // Both sides save identical lines, so the ratio compares the same work; a ratio of 2.5 meets
    // the printed target of under 3.
    const double serverSave = MedianSaveMs(server.session, trade::ReceiptKind(), lines, runs);
    std::printf("save 50-line receipt: file %.2f ms, server %.2f ms, ratio %.2f (target < 3)\n", fileSave, serverSave,
                serverSave / fileSave);
    const double fileBrowse = browseStepMs(local.db, runs);
    const double serverBrowse = browseStepMs(server.db, runs);
    std::printf("browse step: file %.2f ms, server %.2f ms\n\n", fileBrowse, serverBrowse);
    // Each round adds 25 receipts per counter to the server books, so later rounds run on larger
    // tables.
    for (int n : {1, 2, 4})
        counters(address, dir, n, 25);
    return 0;
}

} // namespace bench
