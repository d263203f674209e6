#pragma once

namespace data {

class Database;

// While one exists, the books file's connection keeps up to `megabytes` of
// pages in memory, so one long transaction (an import of many thousand rows)
// writes each changed page once, at its commit, instead of spilling pages to
// the file, and syncing the journal before each spill, as it goes. Nothing
// changes on a server. Made outside or at the start of the transaction.
class LargeWrite {
public:
    explicit LargeWrite(Database& db, int megabytes = 256);
    ~LargeWrite();
    LargeWrite(const LargeWrite&) = delete;
    LargeWrite& operator=(const LargeWrite&) = delete;

private:
    Database& m_db;
    long long m_previous = 0;
    bool m_changed = false;
};

} // namespace data
