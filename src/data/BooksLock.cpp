#include "data/BooksLock.h"

#include <QLockFile>

namespace data {

BooksLock::BooksLock(const QString& booksPath)
    : m_path(booksPath + QStringLiteral(".lock")), m_lock(std::make_unique<QLockFile>(m_path))
{
    // The default would take a lock older than 30 seconds as stale, and a
    // second program would open books that are in use. A lock whose program
    // is gone is still taken over.
    m_lock->setStaleLockTime(0);
}

BooksLock::~BooksLock() = default;

bool BooksLock::TryLock()
{
    m_cannotWrite = false;
    m_holderPid = 0;
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() == QLockFile::LockFailedError) {
        QString host, app;
        m_lock->getLockInfo(&m_holderPid, &host, &app);
    } else {
        m_cannotWrite = true;
    }
    return false;
}

bool BooksLock::IsLocked() const { return m_lock->isLocked(); }

} // namespace data
