/*
 * Measures the speed of the program's main work on a private copy of a set of books and prints one
 * table of medians. RunBenchmark copies the books into a temporary folder beside them, opens the
 * copy with a Session that has no screen, then runs each wanted group of measures. Every group
 * pushes one Row per figure, holding its median, a reference measured in the same run and a
 * target, and printTable writes them all at the end with the peak memory. All groups share one
 * database and one session, so order matters: the saves add documents that later groups walk, and
 * the import runs last because it changes the stock the others measure.
 */
#include "Benchmark.h"

#include "BenchMessages.h"
#include "KeptLists.h"
#include "MovementBench.h"
#include "HomeBench.h"
#include "ReportBench.h"
#include "SaveTiming.h"
#include "Timing.h"
#include "data/BooksCopy.h"
#include "data/Database.h"
#include "data/FileSync.h"
#include "data/Numbering.h"
#include "data/RecordSet.h"
#include "shell/Session.h"
#include "documents/DocumentPositions.h"
#include "trade/SalesDeliveryWindow.h"
#include "trade/GoodsDocument.h"
#include "trade/StockPosting.h"
#include "masterdata/goods/GoodsListModel.h"
#include "masterdata/goods/GoodsSheets.h"
#include "masterdata/sheets/Workbook.h"
#include "trade/picker/GoodsPickerModel.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace bench {

namespace {

// One line of the printed table; ms is a median in milliseconds, and reference and target are free
// text that may stay empty.
struct Row {
    QString what;
    double ms;
    QString reference; // what the figure is compared with, and its value
    QString target;
};

void printTable(const std::vector<Row>& rows)
{
    // The cells are 34, 10, 36 and 12 wide plus one space on each side, which is why the dash runs
    // below are 36, 12, 38 and 14 long.
    std::printf("| %-34s | %10s | %-36s | %-12s |\n", "measure", "median ms", "reference (same run)", "target");
    std::printf("|%s|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(12, '-').c_str(),
                std::string(38, '-').c_str(), std::string(14, '-').c_str());
    for (const Row& r : rows)
        std::printf("| %-34s | %10.2f | %-36s | %-12s |\n", qPrintable(r.what), r.ms, qPrintable(r.reference),
                    qPrintable(r.target));
}

// The same rows a save writes, by raw prepared statements in one transaction.
void rawInsert(data::Database& db, const QString& table, const QString& number, const trade::GoodsLines& lines)
{
    // Header, lines and stock updates commit together, so the reference pays for one commit, as
    // the rule-based save it is set against.
    data::Transaction tx(db);
    // The table comes from the document kind, so the receipt and delivery references write to the
    // same header table as their own save; the amount is a fixed 1.0 dated today.
    db.ExecuteSql(QStringLiteral("insert into %1 (单号, 日期, 金额) values (?, ?, ?)").arg(table),
                  {number, QDate::currentDate(), 1.0});
    for (const auto& l : lines) {
        db.ExecuteSql(QStringLiteral("insert into 业务单货品表 (单号, 货品ID, 单位名称, 数量, 单价, 金额, 摘要) "
                                     "values (?, ?, ?, ?, ?, ?, ?)"),
                      {number, l.goodsId, l.unit, l.quantity, l.price, l.amount, l.remark});
        // Each line costs one insert and two stock updates: the row of warehouse 1 and the goods'
        // total.
        db.ExecuteSql(QStringLiteral("update 分仓库存 set 库存量=库存量+? where 货品ID=? and 仓库ID=1"),
                      {l.quantity, l.goodsId});
        db.ExecuteSql(QStringLiteral("update 货品资料 set 总库存量=总库存量+? where 货品ID=?"), {l.quantity, l.goodsId});
    }
    tx.Commit();
}

// Filling a list model and painting the first screen of it in a view.
void measureList(std::vector<Row>& rows, const QString& what, int runs, QAbstractItemModel& model,
                 const std::function<void()>& fill)
{
    // The fill is timed first; the model keeps its last fill, so the view painted next shows a
    // full model.
    const double fillMs = MedianMs(runs, fill);
    QTableView view;
    view.resize(900, 600);
    view.setModel(&model);
    view.show();
    // grab() renders the widget into a pixmap, so each run paints the first screen of the 900×600
    // view; the row count in the reference is taken after all the fills.
    const double paintMs = MedianMs(runs, [&] { view.grab(); });
    rows.push_back({what, fillMs, QStringLiteral("first paint %1 ms, %2 rows").arg(paintMs, 0, 'f', 2).arg(model.rowCount()),
                    QStringLiteral("<100 ms")});
}

// Start-up of the real program to its login window, as a new process: until
// it says the window is up (it leaves right after).
double startupMs(const QString& dir)
{
    // The program is looked for one folder above the benchmark's own; without it the result is -1,
    // and that -1 is what the table shows.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../belvo");
    if (!QFileInfo::exists(program))
        return -1;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The flag asks the program to leave once its login window is up; otherwise the wait for its
    // end below would run to its 60-second limit.
    env.insert(QStringLiteral("BELVO_EXIT_AT_LOGIN"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {QStringLiteral("--data-dir"), dir});
    double shown = -1;
    // Output is read chunk by chunk until one holds the marker; the time is taken at that read.
    // With no output for 60 seconds, shown stays -1.
    while (shown < 0 && process.waitForReadyRead(60000))
        if (process.readAll().contains("login window shown"))
            shown = double(timer.nsecsElapsed()) / 1e6;
    // Waiting for the exit keeps one start from overlapping the next.
    process.waitForFinished(60000);
    return shown;
}

// The books as they are on the day's first start: last changed yesterday,
// no copy of that day yet, so the copy is due.
void makeCopyDue(const QString& dir)
{
    // With the bak folder gone and the books' file dated yesterday, the next start finds no copy
    // for the day, as on the day's first start.
    QDir(QDir(dir).filePath(QStringLiteral("bak"))).removeRecursively();
    QFile books(QDir(dir).filePath(QStringLiteral("date/date.bdb")));
    // setFileTime needs an open file; when opening fails the date stays as it was, and that start
    // is not a copy-due one.
    if (books.open(QIODevice::ReadWrite))
        books.setFileTime(QDateTime::currentDateTime().addDays(-1), QFileDevice::FileModificationTime);
}

} // namespace

int RunBenchmark(const QString& booksDir, int runs, const QStringList& only)
{
    // An empty list means every group is wanted.
    const auto wanted = [&](const char* group) { return only.isEmpty() || only.contains(QLatin1String(group)); };
    // Every measure runs on a copy of the books in a folder beside them (the
    // same disk, so the same speed): the saves, the raw reference inserts and
    // whatever a measure changes never reach the books measured, which keep
    // exactly what their documents say.
    QTemporaryDir work(QDir(booksDir).filePath(QStringLiteral("bench-XXXXXX")));
    // QTemporaryDir deletes its folder when it goes out of scope, so the copy lives exactly as
    // long as this function; nothing is opened until the copy has succeeded, else the result is 1.
    const QString dir = work.path();
    if (!work.isValid() || !QDir(dir).mkpath(QStringLiteral("date")) ||
        !data::CopyFileSynced(QDir(booksDir).filePath(QStringLiteral("date/date.bdb")),
                              QDir(dir).filePath(QStringLiteral("date/date.bdb")))) {
        std::fprintf(stderr, "cannot copy the books of %s to measure on\n", qPrintable(booksDir));
        return 1;
    }
    data::Database db;
    // The copy is opened, never booksDir itself; the message names booksDir only so the user can
    // recognise it.
    if (!db.OpenDatabase(QDir(dir).filePath(QStringLiteral("date/date.bdb")))) {
        std::fprintf(stderr, "cannot open the books in %s\n", qPrintable(booksDir));
        return 1;
    }
    BenchMessages messages;
    // With BenchMessages every message box goes to stderr and every question is answered yes, so
    // the rules run without a screen.
    shell::Session session(db, messages);
    session.RunDir = dir + QLatin1Char('/');
    session.CurrentOperator = QStringLiteral("管理员");
    std::vector<Row> rows;

    // These counts are taken before any measure writes and appear only in the heading line.
    const int documents = documents::DocumentCount(db, QStringLiteral("销售单")) + documents::DocumentCount(db, QStringLiteral("采购单"));
    const qint64 goods = db.ScalarInt(QStringLiteral("select count(*) from 货品资料"));
    const qint64 lineCount = db.ScalarInt(QStringLiteral("select count(*) from 业务单货品表"));
    std::printf("books: %s — %lld goods, %d receipts and deliveries, %lld document lines; %d runs each\n\n",
                qPrintable(booksDir), goods, documents, lineCount, runs);

    // Saving 50-line documents through the rules against raw inserts.
    static int rawCounter = 0;
    // Receipt first, then delivery; leaving the loop at once when saves are not wanted skips both.
    for (bool purchase : {true, false}) {
        if (!wanted("saves"))
            break;
        const trade::GoodsLines lines = FiftyLines(db, purchase);
        QString last;
        const auto& kind = purchase ? trade::ReceiptKind() : trade::DeliveryKind();
        // Besides the median, MedianSaveMs writes the number of the last saved document into last,
        // which the re-save below loads again.
        const double rules = MedianSaveMs(session, kind, lines, runs, &last);
        const double raw = MedianMs(runs, [&] {
            // Numbers are RW plus an 11-digit zero-padded counter, e.g. RW00000000001; the counter
            // is static, so numbers stay distinct across both kinds and all runs.
            rawInsert(db, kind.table, QStringLiteral("RW%1").arg(++rawCounter, 11, 10, QLatin1Char('0')), lines);
        });
        // The ratio is rules over raw, e.g. 12 ms against 4 ms gives 3.00, judged against the
        // target of under three times.
        rows.push_back({purchase ? QStringLiteral("save 50-line receipt") : QStringLiteral("save 50-line delivery"),
                        rules, QStringLiteral("raw insert %1 ms, ratio %2").arg(raw, 0, 'f', 2).arg(rules / raw, 0, 'f', 2),
                        QStringLiteral("<3x, <20 ms")});
        if (!purchase) {
            // The header is loaded once and copied on every run, so each save starts from the
            // stored header; passing last makes it a save over that stored document.
            auto header = trade::LoadDocumentHeader(db, kind, last);
            const double resave = MedianMs(runs, [&] {
                trade::DocumentHeader h = *header;
                trade::SaveGoodsDocument(session, kind, h, trade::LoadGoodsLines(db, last), last);
            });
            rows.push_back({QStringLiteral("re-save stored 50-line delivery"), resave,
                            QStringLiteral("first save %1 ms").arg(rules, 0, 'f', 2), QStringLiteral("<20 ms")});
        }
    }

    // Browsing "前单" from the newest delivery backwards.
    if (wanted("browse")) {
        const int count = documents::DocumentCount(db, QStringLiteral("销售单"));
        // The position starts at the newest delivery and steps back on every call, wrapping to the
        // newest after 0: with count 3 it visits 2, 1, 0, 2, and so on, for at least 50 runs.
        int position = count - 1;
        const double step = MedianMs(std::max(runs, 50), [&] {
            const QString number = documents::DocumentNumberAt(db, QStringLiteral("销售单"), position);
            auto header = trade::LoadDocumentHeader(db, trade::DeliveryKind(), number);
            auto lines = trade::LoadGoodsLines(db, number);
            position = position > 0 ? position - 1 : count - 1;
        });
        // A fixed spot halfway down the list, to see whether depth in the list changes the cost.
        const double middle = MedianMs(runs, [&] {
            const QString number = documents::DocumentNumberAt(db, QStringLiteral("销售单"), count / 2);
            trade::LoadGoodsLines(db, number);
        });
        rows.push_back({QStringLiteral("\"前单\" step over %1 deliveries").arg(count), step,
                        QStringLiteral("middle of the list %1 ms").arg(middle, 0, 'f', 2), QStringLiteral("<20 ms")});
        // The same through the delivery window, as the user waits on it:
        // shown and painted, at the newest, the middle and the oldest.
        trade::SalesDeliveryWindow window(session, nullptr);
        // The window is shown so that grab() paints what a user would see.
        window.resize(1000, 640);
        window.show();
        QStringList where;
        double worst = 0;
        // The oldest spot is index 1, not 0, and every run begins with Previous, so both at the
        // newest and at the oldest the first step has a document to go to.
        for (const auto& [name, at] : {std::pair{QStringLiteral("last"), count - 1},
                                       std::pair{QStringLiteral("middle"), count / 2}, std::pair{QStringLiteral("first"), 1}}) {
            window.ShowStored(at);
            bool back = true;
            const double ms = MedianMs(std::max(runs, 20), [&] {
                // Back and forth around the spot, so every step is a real one.
                if (back)
                    window.Previous();
                else
                    window.Next();
                back = !back;
                window.grab();
            });
            // The row reports the worst of the three medians; all three appear in the reference.
            worst = std::max(worst, ms);
            where << QStringLiteral("%1 %2").arg(name).arg(ms, 0, 'f', 2);
        }
        rows.push_back({QStringLiteral("\"前单\"/\"后单\" in the delivery window"), worst,
                        where.join(QStringLiteral(", ")) + QStringLiteral(" ms"), QStringLiteral("<5 ms")});
    }

    // The goods picker and the goods list over every goods.
    if (wanted("lists")) {
        trade::GoodsPickerModel picker;
        measureList(rows, QStringLiteral("fill goods picker (%1 goods)").arg(goods), runs, picker,
                    [&] { picker.Load(db, 2); });
        int found = 0;
        // found keeps the result so the search is not dropped; the no-match search that follows
        // has to scan the whole list.
        const double findMs = MedianMs(std::max(runs, 50), [&] {
            found = picker.FindCodePrefix(QStringLiteral("G0999"), 0);
        });
        const double findLastMs = MedianMs(runs, [&] { picker.FindCodePrefix(QStringLiteral("no such code"), 0); });
        rows.push_back({QStringLiteral("picker find as you type"), findMs,
                        QStringLiteral("no match (whole list) %1 ms").arg(findLastMs, 0, 'f', 2), QStringLiteral("<30 ms")});
        masterdata::GoodsListModel list;
        measureList(rows, QStringLiteral("fill goods list (%1 goods)").arg(goods), runs, list, [&] { list.Reload(db); });
        // After the first run the list is already in this order, so later runs sort a sorted list.
        const double sortMs = MedianMs(runs, [&] { list.SortBy(1, Qt::DescendingOrder); });
        rows.push_back({QStringLiteral("sort goods list by name"), sortMs, QString(), QStringLiteral("<100 ms")});
        // MeasureKeptGoodsLists returns its own rows, copied into the table unchanged.
        for (const ListFigure& f : MeasureKeptGoodsLists(db, runs))
            rows.push_back({f.what, f.ms, f.reference, f.target});
    }

    // Start-up of the program to its login window: on the day's first start
    // (its copy due) and on a later one.
    if (wanted("startup")) {
        // Five starts each, sorted, so starts[2] is the median of five; a -1 from a missing
        // program sorts first.
        for (const bool first : {true, false}) {
            std::vector<double> starts;
            for (int i = 0; i < 5; ++i) {
                // Reset before each of the five, so every start finds the day's copy due again.
                if (first)
                    makeCopyDue(dir);
                starts.push_back(startupMs(dir));
            }
            std::sort(starts.begin(), starts.end());
            rows.push_back({first ? QStringLiteral("start-up to login (copy due)") : QStringLiteral("start-up to login (later)"),
                            starts[2], QStringLiteral("new process, 5 runs"), QStringLiteral("<150 ms")});
        }
    }

    // The daily copy (the pages under a read lock) and a user backup (the
    // compacted copy of 备份).
    if (wanted("backup")) {
        QTemporaryDir temp;
        // The size in MB is bytes over 1048576.
        const double fileMb = QFileInfo(db.Path()).size() / 1048576.0;
        // Three runs each, whatever runs says; the old target is removed so every run writes a new
        // file.
        const double copyMs = MedianMs(3, [&] {
            const QString target = temp.filePath(QStringLiteral("daily.bak"));
            QFile::remove(target);
            data::CopyBooksTo(db, target);
        });
        // QFile::copy will not overwrite an existing file, hence the remove before each copy.
        const double fileCopyMs = MedianMs(3, [&] {
            const QString target = temp.filePath(QStringLiteral("plain.bak"));
            QFile::remove(target);
            QFile::copy(db.Path(), target);
        });
        rows.push_back({QStringLiteral("daily copy (%1 MB)").arg(fileMb, 0, 'f', 0), copyMs,
                        QStringLiteral("plain file copy %1 ms").arg(fileCopyMs, 0, 'f', 2), QString()});
        const double vacuumMs = MedianMs(3, [&] {
            const QString target = temp.filePath(QStringLiteral("user.bak"));
            QFile::remove(target);
            data::CompactBooksInto(db, target, {});
        });
        rows.push_back({QStringLiteral("backup (compacted copy)"), vacuumMs,
                        QStringLiteral("plain file copy %1 ms").arg(fileCopyMs, 0, 'f', 2), QString()});
    }

    // The reports and the business search, and what their indexes cost a save.
    for (const MeasuredRow& r : wanted("reports") ? MeasureReports(db, session, runs) : std::vector<MeasuredRow>{})
        rows.push_back({r.what, r.ms, r.reference, r.target});
    // The home screen after login.
    for (const MeasuredRow& r : wanted("startup") ? MeasureMainWindowAfterLogin(session, runs) : std::vector<MeasuredRow>{})
        rows.push_back({r.what, r.ms, r.reference, r.target});
    // Each of these groups returns its rows; a group not wanted loops over an empty vector. The
    // home screen after login runs with the startup group.
    for (const MeasuredRow& r : wanted("home") ? MeasureHomeScreen(session, runs) : std::vector<MeasuredRow>{})
        rows.push_back({r.what, r.ms, r.reference, r.target});
    // Warehouse movements and the stocktake sheet.
    for (const MeasuredRow& r : wanted("movements") ? MeasureMovements(db, runs) : std::vector<MeasuredRow>{})
        rows.push_back({r.what, r.ms, r.reference, r.target});

    // An opening-stock import of a 200,000-row workbook: read, then every
    // row written in one transaction. Last: it changes the stock measured on.
    if (wanted("import")) {
        QTemporaryDir temp;
        const QString path = temp.filePath(QStringLiteral("stock.xlsx"));
        sheets::SheetData sheet = masterdata::OpeningStockTemplate();
        // The count is at least 1, so the modulo below never divides by zero; the loop also stops
        // at once when there are no codes.
        const qint64 goodsCount = std::max<qint64>(1, db.ScalarInt(QStringLiteral("select count(*) from 货品资料")));
        std::vector<QString> codes;
        db.ForEachRow(QStringLiteral("select 货品编码 from 货品资料 order by 货品ID"), {},
                      [&codes](const data::StatementRow& r) { codes.push_back(r.Text(0)); });
        // Row r takes the goods at r modulo the goods count, in ID order, and a quantity of 10 + r
        // % 50; e.g. r = 123 gives 33. Only columns 1 and 5 are filled.
        for (int r = 0; r < 200000 && !codes.empty(); ++r) {
            QVariantList row(6);
            row[1] = codes[size_t(r % goodsCount)];
            row[5] = 10 + r % 50;
            sheet.rows.push_back(row);
        }
        QString error;
        if (sheets::WriteXlsx(path, {sheet}, &error)) {
            int read = 0;
            // The read alone runs at most three times; the import below is timed once, because it
            // changes the books.
            const double readMs = MedianMs(std::min(runs, 3), [&] {
                sheets::SheetTable table;
                QString readError;
                sheets::ReadSheet(path, sheet.name, table, readError);
                read = int(table.rows.size());
            });
            QElapsedTimer timer;
            timer.start();
            sheets::SheetTable table;
            QString readError;
            masterdata::StockImportResult result;
            // The import runs only if the read succeeds, into the warehouse WarehouseKeyAt returns
            // for 0.
            const bool imported = sheets::ReadSheet(path, sheet.name, table, readError) &&
                                  masterdata::ImportOpeningStock(db, messages, table, masterdata::WarehouseKeyAt(db, 0), &result);
            // This time includes reading the workbook, so the row says read and write.
            const double importMs = double(timer.nsecsElapsed()) / 1e6;
            rows.push_back({QStringLiteral("read a 200,000-row .xlsx"), readMs,
                            QStringLiteral("%1 rows, %2 MB").arg(read).arg(QFileInfo(path).size() / 1048576.0, 0, 'f', 1),
                            QString()});
            rows.push_back({QStringLiteral("import 200,000 rows of opening stock"), importMs,
                            imported ? QStringLiteral("%1 rows stored, read and write").arg(result.imported)
                                     : QStringLiteral("failed: %1").arg(readError),
                            QStringLiteral("<10000 ms")});
        } else {
            std::fprintf(stderr, "writing the import workbook failed: %s\n", qPrintable(error));
        }
    }

    // The table is printed only after every group has run.
    printTable(rows);
    std::printf("\npeak memory (RSS): %.1f MB (target < 300 MB)\n", PeakRssMb());
    return 0;
}

} // namespace bench
