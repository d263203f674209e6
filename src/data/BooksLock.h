#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace data {

// One program at a time on a set of books: a lock file beside the books,
// held while the program runs. A lock left by a program that died is taken
// over; one held by a running program is not, however old it is.
class BooksLock {
public:
    // The lock of the books file at booksPath (date/date.bdb): date/date.bdb.lock.
    explicit BooksLock(const QString& booksPath);
    ~BooksLock();
    BooksLock(const BooksLock&) = delete;
    BooksLock& operator=(const BooksLock&) = delete;

    // False when another program holds the books (or the lock cannot be
    // written at all, see CannotWrite).
    bool TryLock();
    bool IsLocked() const;
    // Why TryLock failed: true when the folder refused the lock file, false
    // when another program holds it.
    bool CannotWrite() const { return m_cannotWrite; }
    // The process that holds the books, when known (0 otherwise).
    qint64 HolderPid() const { return m_holderPid; }
    QString LockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_cannotWrite = false;
    qint64 m_holderPid = 0;
};

} // namespace data
