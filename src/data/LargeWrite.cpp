/*
 * Enlarges SQLite's page cache for the object's lifetime; the destructor restores the earlier size
 * only when the change succeeded.
 */
#include "data/LargeWrite.h"

#include "data/Database.h"

namespace data {

LargeWrite::LargeWrite(Database& db, int megabytes) : m_db(db)
{
    if (!db.IsOpen() || db.IsServer())
        return;
    m_previous = db.ScalarInt(QStringLiteral("PRAGMA cache_size"));
    // A negative size counts kibibytes rather than pages.
    m_changed = db.ExecuteSql(QStringLiteral("PRAGMA cache_size=%1").arg(-qint64(megabytes) * 1024));
}

LargeWrite::~LargeWrite()
{
    if (m_changed && m_db.IsOpen())
        m_db.ExecuteSql(QStringLiteral("PRAGMA cache_size=%1").arg(m_previous));
}

} // namespace data
