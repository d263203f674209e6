#include "data/RowChanges.h"

#include "data/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace data {

namespace {

// A connection has one update hook; it is shared by every watch (the goods
// lists, the home screen) through this one dispatcher. A connection opened
// anew (another handle, or the same address without our hook) starts a new
// generation: every watch of an older one has missed changes.
struct Watchers {
    sqlite3* handle = nullptr;
    quint64 generation = 0;
    std::vector<RowChanges*> all;
};

// Never destroyed: watches kept in statics may go after it at exit.
Watchers& watchers()
{
    static Watchers* w = new Watchers;
    return *w;
}

} // namespace

RowChanges::RowChanges(const std::set<QString>& tables)
{
    for (const QString& t : tables)
        m_tables.push_back({t, t.toUtf8(), {}});
}

RowChanges::~RowChanges()
{
    auto& all = watchers().all;
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void RowChanges::clearPending()
{
    for (Watched& t : m_tables)
        t.pending.clear();
}

bool RowChanges::Follow(Database& db)
{
    sqlite3* handle = db.Handle();
    if (!handle) {
        m_handle = nullptr;
        clearPending();
        return false;
    }
    Watchers& w = watchers();
    // The hook a connection had before tells whether it is still ours: a
    // connection opened anew has none, even at the same address.
    void* previous = sqlite3_update_hook(handle, &RowChanges::onUpdate, &w);
    if (previous != &w || handle != w.handle) {
        w.handle = handle;
        ++w.generation;
    }
    const bool continuous = handle == m_handle && m_generation == w.generation;
    m_handle = handle;
    m_generation = w.generation;
    if (std::find(w.all.begin(), w.all.end(), this) == w.all.end())
        w.all.push_back(this);
    if (!continuous)
        clearPending();
    return continuous;
}

std::vector<qint64> RowChanges::Take(const QString& table)
{
    for (Watched& t : m_tables) {
        if (t.name != table)
            continue;
        std::vector<qint64> keys = std::move(t.pending);
        t.pending.clear();
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        return keys;
    }
    return {};
}

bool RowChanges::Any() const
{
    return std::any_of(m_tables.begin(), m_tables.end(), [](const Watched& t) { return !t.pending.empty(); });
}

void RowChanges::TakeAll() { clearPending(); }

void RowChanges::onUpdate(void* registry, int, const char* database, const char* table, long long rowid)
{
    if (std::strcmp(database, "main") != 0)
        return;
    const Watchers& w = *static_cast<Watchers*>(registry);
    for (RowChanges* watch : w.all) {
        if (watch->m_generation != w.generation)
            continue;
        for (Watched& t : watch->m_tables) {
            if (std::strcmp(table, t.utf8.constData()) == 0) {
                t.pending.push_back(rowid);
                break;
            }
        }
    }
}

} // namespace data
