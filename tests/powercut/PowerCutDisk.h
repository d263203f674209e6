#pragma once

// A disk that loses power. While it lives it is SQLite's default VFS and
// holds the files it was given in memory, as a disk with a write cache does:
// each file has the content that has reached the platters (made so by a
// sync) and the writes made since, kept apart; names made or removed reach
// the disk only when the folder is synced (SQLite syncs it after making a
// journal, and after removing one when asked to). At a chosen operation the
// power goes: that write, sync or removal and everything after it fail.
// WriteSurvivors then puts on the real disk what a power cut may leave:
// each unsynced write dropped, kept or torn (part of its sectors written, a
// sector written from its start up to some byte), a file that grew may keep
// its new length with garbage in the part never written, and each unsynced
// change of the folder made or not.

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3_vfs;

namespace powercut {

// What the last power cut did, for the test's own report.
struct CutStats {
    int droppedWrites = 0;
    int tornWrites = 0;
    int keptWrites = 0;
    int garbageTails = 0;
    int revivedNames = 0; // a removal or creation lost, a name back as it was
};

class PowerCutDisk {
public:
    PowerCutDisk();
    ~PowerCutDisk();
    PowerCutDisk(const PowerCutDisk&) = delete;
    PowerCutDisk& operator=(const PowerCutDisk&) = delete;

    // Takes a file of the real disk, as it is, as synced content.
    bool Load(const QString& path);
    // The power goes at the given write, truncation, sync or removal (1: the first).
    void CutAt(int operation) { m_cutAt = operation; }
    void CutNow() { m_cut = true; }
    bool IsCut() const { return m_cut; }
    int Operations() const { return m_operations; }

    // Writes what the cut left to the real disk and removes the real files
    // whose names did not survive. Only after the cut.
    bool WriteSurvivors(QRandomGenerator& rng, CutStats& stats);

    // Called by the VFS functions.
    struct Inode;
    struct Op {
        bool truncate = false;
        qint64 offset = 0; // write: where; truncate: the new size
        QByteArray data;
    };
    bool countOperation(); // false once the power is gone
    std::shared_ptr<Inode> find(const std::string& name) const;
    std::shared_ptr<Inode> create(const std::string& name);
    bool remove(const std::string& name, bool syncFolder);
    void syncFolder() { m_durableNames = m_names; }

private:
    QByteArray survivor(const Inode& inode, QRandomGenerator& rng, CutStats& stats) const;

    std::unique_ptr<sqlite3_vfs> m_vfs;
    sqlite3_vfs* m_previousDefault = nullptr;
    std::map<std::string, std::shared_ptr<Inode>> m_names;        // as the program sees the folder
    std::map<std::string, std::shared_ptr<Inode>> m_durableNames; // as the disk holds it
    int m_operations = 0;
    int m_cutAt = 0;
    bool m_cut = false;
};

struct PowerCutDisk::Inode {
    QByteArray durable; // on the platters
    QByteArray live;    // as the program reads it
    std::vector<Op> pending;
};

} // namespace powercut
