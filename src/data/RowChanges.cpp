#include "data/RowChanges.h"

#include "data/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace data {

RowChanges::RowChanges(const std::set<QString>& tables)
{
    for (const QString& t : tables)
        m_tables.push_back({t, t.toUtf8(), {}});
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
    // The hook a connection had before tells whether it is still ours: a
    // connection opened anew has none, even at the same address.
    void* previous = sqlite3_update_hook(handle, &RowChanges::onUpdate, this);
    const bool continuous = previous == this && handle == m_handle;
    m_handle = handle;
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

void RowChanges::onUpdate(void* self, int, const char* database, const char* table, long long rowid)
{
    if (std::strcmp(database, "main") != 0)
        return;
    for (Watched& t : static_cast<RowChanges*>(self)->m_tables) {
        if (std::strcmp(table, t.utf8.constData()) == 0) {
            t.pending.push_back(rowid);
            return;
        }
    }
}

} // namespace data
