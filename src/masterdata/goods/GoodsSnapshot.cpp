#include "masterdata/goods/GoodsSnapshot.h"

#include "data/Database.h"
#include "data/RowChanges.h"
#include "ui/PinyinInitials.h"

#include <string_view>

namespace masterdata {

namespace {

const QString kGoods = QStringLiteral("货品资料");
const QString kPrices = QStringLiteral("价格信息表");
const QString kCategories = QStringLiteral("货品类别");

// Each goods with the price row of its base unit, `where` choosing the goods
// and `limit` capping the rows. A damaged table may hold more than one such
// price row: they come one after the other, the lowest 价格ID first, and
// only that one counts. A plain join: a sub-select of the lowest 价格ID per
// goods costs a third more.
QString goodsSelect(const QString& where, const QString& limit = QString())
{
    return QStringLiteral("SELECT g.货品ID, g.货品编码, g.货品名称, g.类别ID, g.基本单位, g.总库存量, g.次序, g.核算方法, "
                          "p.价格ID, p.购货价, p.售货价 FROM 货品资料 g LEFT JOIN 价格信息表 p "
                          "ON p.货品ID = g.货品ID AND p.单位名称 = g.基本单位 WHERE ")
        + where + QStringLiteral(" ORDER BY g.货品ID, p.价格ID ") + limit;
}

// More changed rows than this are read again with everything (an import).
constexpr size_t kReadAllAgain = 5000;
// Changes remembered for the views that have not caught up yet.
constexpr size_t kKeptChanges = 8192;

data::RowChanges& watch()
{
    static data::RowChanges changes({kGoods, kPrices, kCategories});
    return changes;
}

// Runs `sql`, whose "%1" is the list of an IN (...), for the keys a batch
// at a time. Two list lengths only (a short list is filled up with its last
// key), so the connection keeps two prepared statements, not one per count.
bool forEachBatch(data::Database& db, const QString& sql, const std::vector<qint64>& keys,
                  const std::function<void(const data::StatementRow&)>& row)
{
    constexpr size_t kShortList = 16;
    constexpr size_t kLongList = 256;
    for (size_t from = 0; from < keys.size(); from += kLongList) {
        const size_t count = std::min(kLongList, keys.size() - from);
        const size_t listLength = count <= kShortList ? kShortList : kLongList;
        QVariantList params;
        params.reserve(qsizetype(listLength));
        for (size_t i = 0; i < listLength; ++i)
            params.append(keys[from + std::min(i, count - 1)]);
        QString marks = QStringLiteral("?");
        marks.reserve(qsizetype(listLength) * 2);
        for (size_t i = 1; i < listLength; ++i)
            marks += QStringLiteral(",?");
        if (!db.ForEachRow(sql.arg(marks), params, row))
            return false;
    }
    return true;
}

// Letter case folded a character (or surrogate pair) at a time, as Qt's
// case-insensitive comparisons fold, so that folded texts compare plainly.
void foldCase(QChar* c, QChar* end)
{
    for (; c != end; ++c) {
        const char16_t u = c->unicode();
        if (u < 0x80) {
            if (u >= u'A' && u <= u'Z')
                *c = QChar(char16_t(u | 0x20));
        } else if (c->isHighSurrogate() && c + 1 != end && (c + 1)->isLowSurrogate()) {
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(*c, *(c + 1)));
            if (QChar::requiresSurrogates(folded)) {
                *c = QChar(QChar::highSurrogate(folded));
                *(c + 1) = QChar(QChar::lowSurrogate(folded));
            }
            ++c;
        } else {
            *c = c->toCaseFolded();
        }
    }
}

} // namespace

TextSpan TextStore::Add(QStringView text)
{
    const TextSpan span{quint32(m_text.size()), quint32(text.size())};
    m_text.append(text);
    return span;
}

TextSpan TextStore::AddFolded(QStringView text)
{
    const TextSpan span = Add(text);
    QChar* start = m_text.data() + span.at;
    foldCase(start, start + span.size);
    return span;
}

QString GoodsSnapshot::Folded(QStringView text)
{
    QString folded = text.toString();
    foldCase(folded.data(), folded.data() + folded.size());
    return folded;
}

GoodsSnapshot& GoodsSnapshot::Shared()
{
    static GoodsSnapshot snapshot;
    return snapshot;
}

void GoodsSnapshot::restart()
{
    m_records.clear();
    m_texts.Clear();
    m_deadText = 0;
    m_units.clear();
    m_unitIndex.clear();
    m_lastUnit = -1;
    m_categoryKeys.clear();
    m_categoryNames.clear();
    m_lastCategory = -1;
    m_findTexts.Clear();
    m_findSpans.clear();
    m_changes.clear();
    m_lastKey = 0;
    m_complete = false;
    ++m_generation;
    ++m_version;
    m_changesFrom = m_version;
}

void GoodsSnapshot::Refresh(data::Database& db)
{
    if (!watch().Follow(db) || m_forgotten) {
        m_forgotten = false;
        restart();
        readCategories(db);
        return;
    }
    if (watch().Any())
        applyChanges(db);
}

bool GoodsSnapshot::LoadMore(data::Database& db, int count)
{
    if (m_complete)
        return true;
    const int rows = readParts(db, goodsSelect(QStringLiteral("g.货品ID > ?"), QStringLiteral("LIMIT ?")),
                               {m_lastKey, count});
    // A query that fails leaves the list as far as it got.
    if (rows < count)
        m_complete = true;
    return m_complete;
}

void GoodsSnapshot::LoadAll(data::Database& db)
{
    if (m_complete)
        return;
    readParts(db, goodsSelect(QStringLiteral("g.货品ID > ?")), {m_lastKey});
    m_complete = true;
}

// Appends the goods of a statement in key order; the number of rows it
// gave, -1 when it failed.
int GoodsSnapshot::readParts(data::Database& db, const QString& sql, const QVariantList& params)
{
    if (m_records.empty()) {
        // Room for all at once: growing by copies costs more than the rows.
        const qint64 highest = db.ScalarInt(QStringLiteral("SELECT max(货品ID) FROM 货品资料"));
        const size_t expected = size_t(std::clamp<qint64>(highest, 0, 1 << 20));
        m_records.reserve(expected);
        m_texts.Reserve(qsizetype(expected) * 16);
    }
    int rows = 0;
    const bool ok = db.ForEachRow(sql, params, [this, &rows](const data::StatementRow& row) {
        ++rows;
        if (m_records.empty() || m_records.back().key != row.Int(0)) {
            m_records.push_back(fromRow(row));
            m_lastKey = m_records.back().key;
        }
    });
    return ok ? rows : -1;
}

ListedGoods GoodsSnapshot::fromRow(const data::StatementRow& row)
{
    ListedGoods r;
    r.key = int(row.Int(0));
    r.code = m_texts.Add(row.Text(1));
    r.name = m_texts.Add(row.Text(2));
    r.categoryKey = row.Int(3);
    r.category = categoryIndex(r.categoryKey);
    r.baseUnit = unitIndex(row.Text(4));
    r.stock = row.Double(5);
    r.order = int(row.Int(6));
    r.costingMethod = int(row.Int(7));
    r.priceKey = row.Int(8);
    r.priced = r.priceKey != 0;
    r.purchasePrice = row.Double(9);
    r.salesPrice = row.Double(10);
    return r;
}

int GoodsSnapshot::unitIndex(const QString& unit)
{
    // Goods read in key order mostly share the unit of the one before.
    if (m_lastUnit >= 0 && m_units[size_t(m_lastUnit)] == unit)
        return m_lastUnit;
    auto it = m_unitIndex.constFind(unit);
    if (it == m_unitIndex.constEnd()) {
        it = m_unitIndex.insert(unit, int(m_units.size()));
        m_units.push_back(unit);
    }
    m_lastUnit = *it;
    return m_lastUnit;
}

int GoodsSnapshot::categoryIndex(qint64 key) const
{
    if (m_lastCategory >= 0 && m_categoryKeys[size_t(m_lastCategory)] == key)
        return m_lastCategory;
    const auto it = std::lower_bound(m_categoryKeys.begin(), m_categoryKeys.end(), key);
    if (it == m_categoryKeys.end() || *it != key)
        return -1;
    m_lastCategory = int(it - m_categoryKeys.begin());
    return m_lastCategory;
}

void GoodsSnapshot::readCategories(data::Database& db)
{
    m_categoryKeys.clear();
    m_categoryNames.clear();
    m_lastCategory = -1;
    db.ForEachRow(QStringLiteral("SELECT 类别ID, 货品类别 FROM 货品类别 ORDER BY 类别ID"), {},
                  [this](const data::StatementRow& row) {
                      m_categoryKeys.push_back(row.Int(0));
                      m_categoryNames.push_back(row.Text(1));
                  });
}

const QString& GoodsSnapshot::Category(const ListedGoods& g) const
{
    static const QString none;
    return g.category >= 0 ? m_categoryNames[size_t(g.category)] : none;
}

void GoodsSnapshot::readCategoriesAgain(data::Database& db)
{
    const std::vector<QString> before = std::move(m_categoryNames);
    readCategories(db);
    static const QString none;
    for (size_t i = 0; i < m_records.size(); ++i) {
        ListedGoods& r = m_records[i];
        const QString& was = r.category >= 0 ? before[size_t(r.category)] : none;
        r.category = categoryIndex(r.categoryKey);
        const QString& is = Category(r);
        if (was != is || was.isNull() != is.isNull())
            noteChange(int(i));
    }
}

int GoodsSnapshot::PositionOfKey(int key) const
{
    const auto it = std::lower_bound(m_records.begin(), m_records.end(), key,
                                     [](const ListedGoods& g, int k) { return g.key < k; });
    return it != m_records.end() && it->key == key ? int(it - m_records.begin()) : -1;
}

void GoodsSnapshot::applyChanges(data::Database& db)
{
    ++m_version;
    if (!watch().Take(kCategories).empty())
        readCategoriesAgain(db);
    std::vector<qint64> goods = watch().Take(kGoods);
    const std::vector<qint64> prices = watch().Take(kPrices);
    bool known = goods.size() + prices.size() <= kReadAllAgain;
    if (known && !prices.empty())
        known = addGoodsOfPrices(db, prices, goods);
    if (known && !m_complete) {
        // Goods beyond what was read come with the next part.
        goods.erase(std::upper_bound(goods.begin(), goods.end(), qint64(m_lastKey)), goods.end());
    }
    if (!known || !readAgain(db, goods)) {
        restart();
        readCategories(db);
        return;
    }
    compactTexts();
}

bool GoodsSnapshot::addGoodsOfPrices(data::Database& db, const std::vector<qint64>& prices,
                                     std::vector<qint64>& goods) const
{
    // A new or changed price row by the goods it belongs to; a deleted one
    // by the base-unit price it was.
    if (!forEachBatch(db, QStringLiteral("SELECT 货品ID FROM 价格信息表 WHERE 价格ID IN (%1)"), prices,
                      [&goods](const data::StatementRow& row) { goods.push_back(row.Int(0)); }))
        return false;
    for (const ListedGoods& r : m_records)
        if (r.priced && std::binary_search(prices.begin(), prices.end(), r.priceKey))
            goods.push_back(r.key);
    std::sort(goods.begin(), goods.end());
    goods.erase(std::unique(goods.begin(), goods.end()), goods.end());
    return true;
}

// Reads the goods of `keys` (ascending) again with one statement; a key
// the books no longer hold marks its goods gone. False when the records
// can no longer stay as they are: the caller reads everything anew.
bool GoodsSnapshot::readAgain(data::Database& db, const std::vector<qint64>& keys)
{
    if (keys.empty())
        return true;
    std::vector<bool> found(keys.size());
    bool fits = true;
    int previous = 0;
    const bool read = forEachBatch(
        db, goodsSelect(QStringLiteral("g.货品ID IN (%1)")), keys, [&](const data::StatementRow& row) {
            if (row.Int(0) == previous)
                return;
            const ListedGoods r = fromRow(row);
            previous = r.key;
            found[size_t(std::lower_bound(keys.begin(), keys.end(), qint64(r.key)) - keys.begin())] = true;
            if (const int at = PositionOfKey(r.key); at >= 0) {
                replace(at, r);
            } else if (r.key > m_lastKey) {
                m_records.push_back(r);
                m_lastKey = r.key;
            } else {
                fits = false; // a new goods below the keys read: positions would move
            }
        });
    if (!read || !fits)
        return false;
    for (size_t i = 0; i < keys.size(); ++i) {
        const int at = found[i] ? -1 : PositionOfKey(int(keys[i]));
        if (at >= 0 && !m_records[size_t(at)].gone) {
            m_records[size_t(at)].gone = true;
            noteChange(at);
        }
    }
    return true;
}

void GoodsSnapshot::replace(int position, const ListedGoods& read)
{
    ListedGoods& r = m_records[size_t(position)];
    m_deadText += qsizetype(r.code.size) + r.name.size;
    r = read;
    noteChange(position);
}

void GoodsSnapshot::noteChange(int position)
{
    if (size_t(position) < m_findSpans.size())
        m_findSpans[size_t(position)] = FindSpan{};
    if (m_changes.size() >= kKeptChanges) {
        const auto half = m_changes.begin() + qsizetype(kKeptChanges / 2);
        m_changesFrom = (half - 1)->version;
        m_changes.erase(m_changes.begin(), half);
    }
    m_changes.push_back({m_version, position});
}

bool GoodsSnapshot::ChangedSince(quint64 version, std::vector<int>& positions) const
{
    if (version < m_changesFrom)
        return false;
    auto it = std::upper_bound(m_changes.begin(), m_changes.end(), version,
                               [](quint64 v, const Change& c) { return v < c.version; });
    for (; it != m_changes.end(); ++it)
        positions.push_back(it->position);
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return true;
}

void GoodsSnapshot::compactTexts()
{
    // Texts of goods read again stay behind until they are as many as the
    // live ones.
    if (m_deadText < std::max<qsizetype>(1 << 20, m_texts.Size() / 2))
        return;
    TextStore live;
    live.Reserve(m_texts.Size() - m_deadText);
    for (ListedGoods& r : m_records) {
        r.code = live.Add(m_texts.View(r.code));
        r.name = live.Add(m_texts.View(r.name));
    }
    m_texts = std::move(live);
    m_deadText = 0;
    m_findTexts.Clear();
    m_findSpans.clear();
}

const GoodsSnapshot::FindSpan& GoodsSnapshot::findSpan(int position) const
{
    if (m_findSpans.size() < m_records.size())
        m_findSpans.resize(m_records.size());
    FindSpan& span = m_findSpans[size_t(position)];
    if (span.at != kNoText)
        return span;
    const ListedGoods& r = m_records[size_t(position)];
    const QStringView name = Name(r);
    // The name is only read while the initials are made: no copy of it.
    const QString initials = ui::PinyinInitials(QString::fromRawData(name.data(), name.size()));
    span.at = m_findTexts.AddFolded(Code(r)).at;
    m_findTexts.AddFolded(name);
    m_findTexts.AddFolded(initials);
    span.code = r.code.size;
    span.name = r.name.size;
    span.initials = quint32(initials.size());
    return span;
}

int GoodsSnapshot::MatchRank(int position, QStringView findText) const
{
    if (findText.isEmpty())
        return -1;
    const FindSpan& s = findSpan(position);
    // A plain search of a few characters: QStringView::contains prepares
    // for long texts, which costs more than the search itself here.
    const auto view = [this](quint32 at, quint32 size) {
        const QStringView v = m_findTexts.View({at, size});
        return std::u16string_view(v.utf16(), size_t(v.size()));
    };
    const std::u16string_view text(findText.utf16(), size_t(findText.size()));
    const std::u16string_view code = view(s.at, s.code);
    const std::u16string_view name = view(s.at + s.code, s.name);
    const std::u16string_view initials = view(s.at + s.code + s.name, s.initials);
    if (code.starts_with(text))
        return 0;
    if (name.starts_with(text) || initials.starts_with(text))
        return 1;
    constexpr auto npos = std::u16string_view::npos;
    if (code.find(text) != npos || name.find(text) != npos || initials.find(text) != npos)
        return 2;
    return -1;
}

bool GoodsSnapshot::CodeBeginsWith(int position, QStringView foldedPrefix) const
{
    const FindSpan& s = findSpan(position);
    return m_findTexts.View({s.at, s.code}).startsWith(foldedPrefix);
}

} // namespace masterdata
