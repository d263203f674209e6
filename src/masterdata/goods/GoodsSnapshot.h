#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVariantList>

#include <algorithm>
#include <vector>

namespace data {
class Database;
class StatementRow;
}

namespace masterdata {

// Where one text sits in a TextStore.
struct TextSpan {
    quint32 at = 0;
    quint32 size = 0;
};

// Many short texts in one block: reading 100,000 goods makes no string of
// its own for each code and name, and freeing them is one free.
class TextStore {
public:
    TextSpan Add(QStringView text);
    // Adds text with its letter case folded (see GoodsSnapshot::Folded).
    TextSpan AddFolded(QStringView text);
    QStringView View(TextSpan span) const { return QStringView(m_text.constData() + span.at, span.size); }
    qsizetype Size() const { return m_text.size(); }
    void Reserve(qsizetype size) { m_text.reserve(size); }
    void Clear() { m_text.resize(0); }

private:
    QString m_text;
};

// One goods as the goods list and the goods picker show it. Its texts are
// kept by the snapshot: GoodsSnapshot::Code(goods) and so on.
struct ListedGoods {
    int key = 0;              // 货品ID
    int order = 0;            // 次序
    qint64 categoryKey = 0;   // 类别ID
    qint64 priceKey = 0;      // 价格ID of the price row of its base unit
    double salesPrice = 0;    // of the base unit
    double purchasePrice = 0; // of the base unit
    double stock = 0;         // 总库存量
    TextSpan code;
    TextSpan name;
    int category = -1;        // its category among the snapshot's; -1 when that is gone
    int baseUnit = 0;         // its base unit among the snapshot's
    int costingMethod = 0;    // 核算方法
    bool priced = false;      // has a price row for its base unit
    bool gone = false;        // deleted since it was read
    bool hasCategory() const { return category >= 0; }
};

// Every goods of the books, read once and kept for the run, so the goods
// list and the picker open at once however many goods there are. Refresh
// reads again only the goods written since (through any window or rule:
// the connection reports each changed row), or everything when the books
// were opened anew. A long list can be read in parts (LoadMore), so a
// window shows its first screen before the rest is in.
//
// Records stay in key order, and their positions stay until Generation()
// changes: a deleted goods stays as `gone`, a new one is appended (keys
// grow; one that would not fit makes everything be read anew).
class GoodsSnapshot {
public:
    // The snapshot of the program's one connection.
    static GoodsSnapshot& Shared();

    // Brings what is read up to date with db. Cheap when nothing changed.
    void Refresh(data::Database& db);
    // Reads up to `count` more goods in key order; true when all are read.
    bool LoadMore(data::Database& db, int count);
    void LoadAll(data::Database& db);
    bool Complete() const { return m_complete; }
    // Forgets everything read: the next Refresh starts anew (as after
    // opening other books). For measuring a first opening.
    void Forget() { m_forgotten = true; }

    const std::vector<ListedGoods>& Records() const { return m_records; }
    int PositionOfKey(int key) const;

    QStringView Code(const ListedGoods& g) const { return m_texts.View(g.code); }
    QStringView Name(const ListedGoods& g) const { return m_texts.View(g.name); }
    const QString& BaseUnit(const ListedGoods& g) const { return m_units[size_t(g.baseUnit)]; }
    // Null when the goods has no category.
    const QString& Category(const ListedGoods& g) const;

    // Finding as the user types: `typed` made ready once by FindText, then
    // asked of every record. The rank is ui::MatchRank's (0 code begins
    // with it, 1 name or pinyin initials begin with it, 2 any contains it,
    // -1 no match), worked out on texts whose letter case was folded once,
    // one character at a time as Qt's case-insensitive comparisons do.
    static QString Folded(QStringView text);
    static QString FindText(const QString& typed) { return Folded(typed.trimmed()); }
    int MatchRank(int position, QStringView findText) const;
    bool CodeBeginsWith(int position, QStringView foldedPrefix) const;

    // Rises with every change of a record read before; ChangedSince tells
    // which. Records added at the end are not changes: a view compares its
    // count with Records().size().
    quint64 Version() const { return m_version; }
    // Rises when all records were read anew (positions changed).
    quint64 Generation() const { return m_generation; }
    // The positions of the records changed after `version`, ascending and
    // each once; false when that is no longer known (the caller rebuilds).
    bool ChangedSince(quint64 version, std::vector<int>& positions) const;

private:
    struct Change {
        quint64 version;
        int position;
    };
    // The texts a find compares, case folded: code, name, pinyin initials.
    struct FindSpan {
        quint32 at = kNoText;
        quint32 code = 0;
        quint32 name = 0;
        quint32 initials = 0;
    };
    static constexpr quint32 kNoText = 0xFFFFFFFFu;

    void restart();
    void readCategories(data::Database& db);
    void readCategoriesAgain(data::Database& db);
    int categoryIndex(qint64 key) const;
    int unitIndex(const QString& unit);
    ListedGoods fromRow(const data::StatementRow& row);
    int readParts(data::Database& db, const QString& sql, const QVariantList& params);
    void applyChanges(data::Database& db);
    bool addGoodsOfPrices(data::Database& db, const std::vector<qint64>& prices, std::vector<qint64>& goods) const;
    bool readAgain(data::Database& db, const std::vector<qint64>& keys);
    void replace(int position, const ListedGoods& read);
    void noteChange(int position);
    void compactTexts();
    const FindSpan& findSpan(int position) const;

    std::vector<ListedGoods> m_records;
    TextStore m_texts;
    qsizetype m_deadText = 0; // text of records since read again
    std::vector<QString> m_units;
    QHash<QString, int> m_unitIndex;
    int m_lastUnit = -1;
    std::vector<qint64> m_categoryKeys; // ascending
    std::vector<QString> m_categoryNames;
    mutable int m_lastCategory = -1;
    mutable TextStore m_findTexts;
    mutable std::vector<FindSpan> m_findSpans;
    std::vector<Change> m_changes; // in version order
    quint64 m_changesFrom = 0;     // m_changes holds every change after this version
    int m_lastKey = 0;
    bool m_complete = false;
    bool m_forgotten = false;
    quint64 m_version = 0;
    quint64 m_generation = 0;
};

// Brings `rows`, the snapshot positions a list shows in the order `less`
// gives, up to date: the records changed since `version` and those added
// after the first `seen` are taken out and put back where they belong
// (when `shown` accepts them), without sorting anew. False when there were
// too many for that or they are not known: the caller builds its rows anew.
template <class Shown, class Less>
bool MoveChangesIntoPlace(const GoodsSnapshot& snapshot, quint64 version, size_t seen, std::vector<int>& rows,
                          Shown shown, Less less)
{
    constexpr size_t kFewChanges = 64;
    const auto& records = snapshot.Records();
    if (snapshot.Version() == version && seen == records.size())
        return true;
    if (seen > records.size() || records.size() - seen > kFewChanges)
        return false;
    std::vector<int> changed;
    if (!snapshot.ChangedSince(version, changed) || changed.size() > kFewChanges)
        return false;
    for (size_t p = seen; p < records.size(); ++p)
        changed.push_back(int(p));
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&changed](int p) { return std::binary_search(changed.begin(), changed.end(), p); }),
               rows.end());
    for (int p : changed)
        if (shown(records[size_t(p)]))
            rows.insert(std::upper_bound(rows.begin(), rows.end(), p, less), p);
    return true;
}

} // namespace masterdata
