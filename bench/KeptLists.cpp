/*
 * Measures the goods list and the goods picker over the shared GoodsSnapshot, and returns each
 * figure with a reference text and a target. Cold figures call Forget before each run so the
 * snapshot is read again. Warm figures reload first and then time reloads over the kept goods.
 * Change figures pair touchTenGoods, which writes to the books handed in, with the reload that
 * follows it through medianAfter, so both are measured in turn. Every touchTenGoods run leaves ten
 * goods with a higher 次序 and one less in 总库存量.
 */
#include "KeptLists.h"

#include "Timing.h"
#include "data/Database.h"
#include "masterdata/goods/GoodsListModel.h"
#include "masterdata/goods/GoodsSnapshot.h"
#include "trade/picker/GoodsPickerModel.h"

namespace bench {

namespace {

// What filling the goods list cost before the goods were kept: its query,
// every column of every row read.
const QString kOldListQuery = QStringLiteral(
    "SELECT 货品资料.货品ID, 货品资料.货品编码, 货品资料.货品名称, 货品类别.货品类别, "
    "货品资料.基本单位, 价格信息表.售货价, 货品资料.总库存量, 货品资料.次序, 货品资料.核算方法 "
    "FROM 货品资料 "
    "INNER JOIN 价格信息表 ON 价格信息表.价格ID = (SELECT min(p.价格ID) FROM 价格信息表 p "
    "  WHERE p.货品ID = 货品资料.货品ID AND p.单位名称 = 货品资料.基本单位) "
    "INNER JOIN 货品类别 ON 货品资料.类别ID = 货品类别.类别ID "
    "ORDER BY 货品资料.货品ID");

// Every column of every row is read into sums so the query's full cost is paid; the sums
// themselves are dropped.
double readOldListQuery(data::Database& db)
{
    return Milliseconds([&] {
        qsizetype texts = 0;
        double numbers = 0;
        db.ForEachRow(kOldListQuery, {}, [&](const data::StatementRow& row) {
            texts += row.Text(1).size() + row.Text(2).size() + row.Text(3).size() + row.Text(4).size();
            numbers += double(row.Int(0)) + row.Double(5) + row.Double(6) + double(row.Int(7)) + double(row.Int(8));
        });
    });
}

// A shopkeeper's few changes between two openings: ten goods sold. Only
// what comes after is measured; the write itself is the reference.
double touchTenGoods(data::Database& db)
{
    // Ten goods chosen at random each call, so successive runs usually touch different rows.
    return Milliseconds([&] {
        db.ExecuteSql(QStringLiteral("UPDATE 货品资料 SET 次序=次序+1, 总库存量=总库存量-1 WHERE 货品ID IN "
                                     "(SELECT 货品ID FROM 货品资料 ORDER BY random() LIMIT 10)"));
    });
}

// The median of `runs` measures of `then` each after `first`, and the
// median of `first`.
std::pair<double, double> medianAfter(int runs, const std::function<double()>& first,
                                      const std::function<void()>& then)
{
    // Runs `first` and `then` alternately, so each `then` follows a fresh `first`.
    std::vector<double> before, after;
    for (int i = 0; i < runs; ++i) {
        before.push_back(first());
        after.push_back(Milliseconds(then));
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    // The pair comes back as (median of `then`, median of `first`), the reverse of the argument
    // order; the bindings below rely on it. With runs = 5, index 2 of each sorted list is
    // returned. runs must be at least one.
    return {after[after.size() / 2], before[before.size() / 2]};
}

// Two decimals for the reference texts.
QString ms(double value) { return QString::number(value, 'f', 2); }

} // namespace

std::vector<ListFigure> MeasureKeptGoodsLists(data::Database& db, int runs)
{
    auto& snapshot = masterdata::GoodsSnapshot::Shared();
    std::vector<ListFigure> out;

    // Reading every goods, against the query the list was filled by before;
    // both in turn, so a busy machine weighs on both alike.
    const auto [readAll, query] = medianAfter(runs, [&] { return readOldListQuery(db); }, [&] {
        // Forgotten, refreshed and fully loaded in each run, so every run starts cold.
        snapshot.Forget();
        snapshot.Refresh(db);
        snapshot.LoadAll(db);
    });
    out.push_back({QStringLiteral("all goods read (cold)"), readAll,
                   QStringLiteral("old list query alone %1 ms").arg(ms(query)), QStringLiteral("~ query")});

    masterdata::GoodsListModel list;
    const double firstScreen = MedianMs(runs, [&] {
        snapshot.Forget();
        // Only the first 200 rows, against the whole list timed next; both are cold.
        list.ReloadFirst(db, 200);
    });
    const double firstAll = MedianMs(runs, [&] {
        snapshot.Forget();
        list.Reload(db);
    });
    out.push_back({QStringLiteral("goods list first screen (cold)"), firstScreen,
                   QStringLiteral("all goods listed %1 ms").arg(ms(firstAll)), QStringLiteral("<50 ms")});
    // A warm-up reload, so the timings that follow find the goods already kept.
    list.Reload(db);
    const double again = MedianMs(std::max(runs, 50), [&] { list.Reload(db); });
    // A new model each run, while the snapshot stays shared; this is the figure for opening the
    // list in another window.
    const double newWindow = MedianMs(std::max(runs, 50), [&] {
        masterdata::GoodsListModel opened;
        opened.Reload(db);
    });
    out.push_back({QStringLiteral("goods list opened again"), newWindow,
                   QStringLiteral("same list refilled %1 ms").arg(ms(again)), QStringLiteral("<5 ms")});
    const auto [changed, write] = medianAfter(runs, [&] { return touchTenGoods(db); }, [&] { list.Reload(db); });
    out.push_back({QStringLiteral("goods list after 10 goods changed"), changed,
                   QStringLiteral("the change itself %1 ms").arg(ms(write)), QStringLiteral("<5 ms")});
    // The same change measure with the list sorted by name, to show whether sorting adds to a
    // refill.
    list.SortBy(masterdata::GoodsListModel::Name, Qt::AscendingOrder);
    const auto [changedSorted, writeSorted] =
        medianAfter(runs, [&] { return touchTenGoods(db); }, [&] { list.Reload(db); });
    out.push_back({QStringLiteral("  the same, list sorted by name"), changedSorted,
                   QStringLiteral("the change itself %1 ms").arg(ms(writeSorted)), QStringLiteral("<5 ms")});

    trade::GoodsPickerModel picker;
    const double pickerFirst = MedianMs(runs, [&] {
        snapshot.Forget();
        // The second argument selects which kind the picker lists; the row at the end switches it
        // between 0 and 2.
        picker.Load(db, 2);
    });
    out.push_back({QStringLiteral("picker first fill (cold)"), pickerFirst, QStringLiteral("all goods, by 次序"),
                   QStringLiteral("<150 ms")});
    // The picker's first opening as its window does it: the first screen
    // at once, then the rest part by part while the user goes on.
    const double pickerFirstScreen = MedianMs(runs, [&] {
        snapshot.Forget();
        // Only the last of these runs leaves the picker partly filled, and the loop below reads
        // the rest once, with no median: its total and its longest part go into the note.
        picker.LoadFirst(db, 2, 100);
    });
    double longestPart = 0;
    double allParts = 0;
    while (!picker.Complete()) {
        const double part = Milliseconds([&] { picker.ReadMore(db, 5000); });
        longestPart = std::max(longestPart, part);
        allParts += part;
    }
    out.push_back({QStringLiteral("picker first screen (cold)"), pickerFirstScreen,
                   QStringLiteral("rest in parts of 5000: %1 ms, longest %2 ms").arg(ms(allParts), ms(longestPart)),
                   QStringLiteral("<50 ms")});
    // The first find is timed once on its own before the median, so a first-use cost shows apart
    // from later finds.
    const double firstFind = Milliseconds([&] { picker.FindNext(QStringLiteral("没有这个"), -1, -1); });
    const double find = MedianMs(runs, [&] { picker.FindNext(QStringLiteral("没有这个"), -1, -1); });
    out.push_back({QStringLiteral("picker find by name (whole list)"), find,
                   QStringLiteral("first find of the run %1 ms").arg(ms(firstFind)), QStringLiteral("<30 ms")});
    // A warm-up fill before the refill timings.
    picker.Load(db, 2);
    const double pickerAgain = MedianMs(std::max(runs, 50), [&] { picker.Load(db, 2); });
    out.push_back({QStringLiteral("picker filled again"), pickerAgain, QString(), QStringLiteral("<5 ms")});
    const auto [pickerChanged, pickerWrite] =
        medianAfter(runs, [&] { return touchTenGoods(db); }, [&] { picker.Load(db, 2); });
    out.push_back({QStringLiteral("picker after 10 goods changed"), pickerChanged,
                   QStringLiteral("the change itself %1 ms").arg(ms(pickerWrite)), QStringLiteral("<5 ms")});
    // Each run switches kind and back, ending on kind 2 as before.
    const double otherKind = MedianMs(runs, [&] {
        picker.Load(db, 0);
        picker.Load(db, 2);
    });
    out.push_back({QStringLiteral("picker to another kind and back"), otherKind, QString(), QString()});
    return out;
}

} // namespace bench
