/*
 * Simulates a disk losing power, as a SQLite VFS registered as the process default while a
 * PowerCutDisk lives. Files are kept in memory as shared Inodes with live bytes that reads see,
 * durable bytes as of the last sync, and the writes and truncates made since; names map to inodes
 * in m_names now and in m_durableNames as of the last folder sync. Every write, truncate, sync and
 * delete passes through countOperation, and once the count reaches m_cutAt that operation and all
 * later ones fail. WriteSurvivors then writes to the real files one random image a disk could hold
 * after the cut, choosing each name's current or durable inode and keeping, dropping or tearing
 * each pending write.
 */
#include "PowerCutDisk.h"

#include <QFile>

#include <sqlite3.h>

#include <cstring>
#include <set>

namespace powercut {

namespace {

// SQLite's own VFS of this system: path names, time and randomness come from it.
sqlite3_vfs* realVfs() { return sqlite3_vfs_find("unix"); }

// pAppData is set to the PowerCutDisk in its constructor.
PowerCutDisk* diskOf(sqlite3_vfs* vfs) { return static_cast<PowerCutDisk*>(vfs->pAppData); }

// Lives in the szOsFile bytes SQLite hands to xOpen: base comes first so a sqlite3_file pointer
// can be cast to File; it is built there with placement new and destroyed by an explicit
// destructor call in xClose. The shared inode keeps an open file's bytes after its name is
// removed.
struct File {
    sqlite3_file base;
    PowerCutDisk* disk;
    std::shared_ptr<PowerCutDisk::Inode> inode;
    std::string name;
    bool syncFolderOnFirstSync;
    bool deleteOnClose;
};

File* fileOf(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

int xClose(sqlite3_file* f)
{
    File* file = fileOf(f);
    // Delete-on-close drops only the name, with no folder sync; temporary files have no name to
    // drop.
    if (file->deleteOnClose && !file->name.empty())
        file->disk->remove(file->name, false);
    file->~File();
    return SQLITE_OK;
}

int xRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset)
{
    File* file = fileOf(f);
    // Reads count as no operation, but fail once the power is cut.
    if (file->disk->IsCut())
        return SQLITE_IOERR_READ;
    const QByteArray& live = file->inode->live;
    // Copies what exists and zero-fills the rest, as SQLite expects of a short read: 50 bytes at
    // offset 80 of a 100-byte file copy 20 and zero 30, and an offset past the end copies nothing.
    const qint64 available = std::max<qint64>(0, std::min<qint64>(amount, live.size() - offset));
    if (available > 0)
        std::memcpy(out, live.constData() + offset, size_t(available));
    if (available < amount) {
        std::memset(static_cast<char*>(out) + available, 0, size_t(amount - available));
        return SQLITE_IOERR_SHORT_READ;
    }
    return SQLITE_OK;
}

int xWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    File* file = fileOf(f);
    // The operation that reaches the cut fails too, so it leaves no trace in live or pending.
    if (!file->disk->countOperation())
        return SQLITE_IOERR_WRITE;
    QByteArray& live = file->inode->live;
    if (live.size() < offset + amount)
        live.resize(offset + amount, '\0');
    std::memcpy(live.data() + offset, data, size_t(amount));
    // The write is also queued, so survivor can later decide whether it reached the disk.
    file->inode->pending.push_back({false, offset, QByteArray(static_cast<const char*>(data), amount)});
    return SQLITE_OK;
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    File* file = fileOf(f);
    if (!file->disk->countOperation())
        return SQLITE_IOERR_TRUNCATE;
    file->inode->live.resize(size, '\0');
    // A truncate is queued with its new size in offset and no data.
    file->inode->pending.push_back({true, size, {}});
    return SQLITE_OK;
}

int xSync(sqlite3_file* f, int)
{
    File* file = fileOf(f);
    if (!file->disk->countOperation())
        return SQLITE_IOERR_FSYNC;
    // A completed sync makes everything written so far durable, leaving nothing pending to lose.
    file->inode->durable = file->inode->live;
    file->inode->pending.clear();
    // As SQLite's own VFS: the first sync of a new journal syncs its folder.
    if (file->syncFolderOnFirstSync) {
        file->disk->syncFolder();
        file->syncFolderOnFirstSync = false;
    }
    return SQLITE_OK;
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    *size = fileOf(f)->inode->live.size();
    return SQLITE_OK;
}

// No locks are kept: every lock call succeeds and no reserved lock is ever reported.
int xLock(sqlite3_file*, int) { return SQLITE_OK; }
int xUnlock(sqlite3_file*, int) { return SQLITE_OK; }
int xCheckReservedLock(sqlite3_file*, int* out)
{
    *out = 0;
    return SQLITE_OK;
}
int xFileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
// As SQLite's own VFS on this system reports it.
int xSectorSize(sqlite3_file*) { return 4096; }
int xDeviceCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_POWERSAFE_OVERWRITE; }

// Version 1 makes SQLite use only the methods up to xDeviceCharacteristics; the trailing nulls
// fill later slots it then does not call.
const sqlite3_io_methods kMethods = {
    1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock, xFileControl,
    xSectorSize, xDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

int xOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags)
{
    PowerCutDisk* disk = diskOf(vfs);
    // pMethods stays null until the File is built, so SQLite calls no xClose after a failed open.
    f->pMethods = nullptr;
    if (disk->IsCut())
        return SQLITE_CANTOPEN;
    std::shared_ptr<PowerCutDisk::Inode> inode;
    std::string path = name ? std::string(name) : std::string();
    // A null or empty name is a temporary file whose inode is in no name map, so it never reaches
    // WriteSurvivors.
    if (path.empty()) {
        inode = std::make_shared<PowerCutDisk::Inode>(); // a temporary file: never on the disk
    } else if ((inode = disk->find(path))) {
        if (flags & SQLITE_OPEN_EXCLUSIVE)
            return SQLITE_CANTOPEN;
    } else if (flags & SQLITE_OPEN_CREATE) {
        inode = disk->create(path);
    } else {
        return SQLITE_CANTOPEN;
    }
    // Only main journals, super journals and WAL files with a path sync their folder on first
    // sync.
    const bool journal = flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL | SQLITE_OPEN_WAL);
    new (f) File{{&kMethods}, disk, inode, path, journal && !path.empty(), (flags & SQLITE_OPEN_DELETEONCLOSE) != 0};
    if (outFlags)
        *outFlags = flags;
    return SQLITE_OK;
}

int xDelete(sqlite3_vfs* vfs, const char* name, int syncFolder)
{
    PowerCutDisk* disk = diskOf(vfs);
    if (!disk->countOperation())
        return SQLITE_IOERR_DELETE;
    // A missing name fails with SQLITE_IOERR_DELETE_NOENT rather than SQLITE_IOERR_DELETE.
    return disk->remove(name, syncFolder != 0) ? SQLITE_OK : SQLITE_IOERR_DELETE_NOENT;
}

int xAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out)
{
    // Looks at current names only and counts no operation, so it still answers after the cut; any
    // check other than existence reports 1 for every known file.
    const auto inode = diskOf(vfs)->find(name);
    // As SQLite's own VFS: an empty file does not count as existing.
    *out = inode && (flags != SQLITE_ACCESS_EXISTS || !inode->live.isEmpty()) ? 1 : 0;
    return SQLITE_OK;
}

int xFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return realVfs()->xFullPathname(realVfs(), name, size, out);
}
int xRandomness(sqlite3_vfs*, int size, char* out) { return realVfs()->xRandomness(realVfs(), size, out); }
int xSleep(sqlite3_vfs*, int micros) { return realVfs()->xSleep(realVfs(), micros); }
int xCurrentTime(sqlite3_vfs*, double* now) { return realVfs()->xCurrentTime(realVfs(), now); }
int xGetLastError(sqlite3_vfs*, int size, char* out) { return realVfs()->xGetLastError(realVfs(), size, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* now) { return realVfs()->xCurrentTimeInt64(realVfs(), now); }

} // namespace

PowerCutDisk::PowerCutDisk() : m_vfs(std::make_unique<sqlite3_vfs>())
{
    // SQLite must be initialized before its VFS list is searched or changed.
    sqlite3_initialize();
    *m_vfs = {};
    // Version 2 lets SQLite use xCurrentTimeInt64.
    m_vfs->iVersion = 2;
    m_vfs->szOsFile = int(sizeof(File));
    m_vfs->mxPathname = realVfs()->mxPathname;
    m_vfs->zName = "powercut";
    m_vfs->pAppData = this;
    m_vfs->xOpen = xOpen;
    m_vfs->xDelete = xDelete;
    m_vfs->xAccess = xAccess;
    m_vfs->xFullPathname = xFullPathname;
    m_vfs->xRandomness = xRandomness;
    m_vfs->xSleep = xSleep;
    m_vfs->xCurrentTime = xCurrentTime;
    m_vfs->xGetLastError = xGetLastError;
    m_vfs->xCurrentTimeInt64 = xCurrentTimeInt64;
    // The earlier default is kept so the destructor can make it the default again.
    m_previousDefault = sqlite3_vfs_find(nullptr);
    sqlite3_vfs_register(m_vfs.get(), 1);
}

PowerCutDisk::~PowerCutDisk()
{
    sqlite3_vfs_unregister(m_vfs.get());
    sqlite3_vfs_register(m_previousDefault, 1);
}

bool PowerCutDisk::Load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    auto inode = std::make_shared<Inode>();
    // A loaded file starts fully durable, with nothing pending, under both its current and its
    // durable name.
    inode->durable = inode->live = f.readAll();
    char full[4096];
    // The key is the full path from the real VFS, the same form SQLite passes to xOpen, since
    // xFullPathname here delegates to it.
    if (realVfs()->xFullPathname(realVfs(), QFile::encodeName(path).constData(), sizeof full, full) != SQLITE_OK)
        return false;
    m_names[full] = inode;
    m_durableNames[full] = inode;
    return true;
}

bool PowerCutDisk::countOperation()
{
    if (m_cut)
        return false;
    // With m_cutAt 3, the first two counted operations succeed and the third and all later ones
    // fail.
    if (++m_operations == m_cutAt)
        m_cut = true;
    return !m_cut;
}

std::shared_ptr<PowerCutDisk::Inode> PowerCutDisk::find(const std::string& name) const
{
    const auto it = m_names.find(name);
    return it == m_names.end() ? nullptr : it->second;
}

std::shared_ptr<PowerCutDisk::Inode> PowerCutDisk::create(const std::string& name)
{
    auto inode = std::make_shared<Inode>();
    // A new name goes into m_names only; it reaches m_durableNames only through a folder sync.
    m_names[name] = inode;
    return inode;
}

bool PowerCutDisk::remove(const std::string& name, bool syncFolderAfter)
{
    // Only the current name goes; open files keep their inode.
    if (!m_names.erase(name))
        return false;
    if (syncFolderAfter)
        syncFolder();
    return true;
}

// Builds one possible post-cut image of an inode: start from the durable bytes and replay the
// pending operations in order, each with a random fate.
QByteArray PowerCutDisk::survivor(const Inode& inode, QRandomGenerator& rng, CutStats& stats) const
{
    constexpr qint64 sector = 512;
    QByteArray bytes = inode.durable;
    auto garbage = [&rng](QByteArray& b, qint64 from, qint64 to) {
        for (qint64 i = from; i < to; ++i)
            b[i] = char(rng.bounded(256));
    };
    for (const Op& op : inode.pending) {
        const int fate = int(rng.bounded(3)); // 0 dropped, 1 kept, 2 torn
        if (op.truncate) {
            if (fate != 0)
                bytes.resize(op.offset, '\0');
            continue;
        }
        const qint64 end = op.offset + op.data.size();
        // A write past the end may have moved the length without its data: always when kept or
        // torn, half the time when dropped, the new tail is filled with random bytes.
        if (end > bytes.size() && (fate != 0 || rng.bounded(2) == 0)) {
            // The file's new length reached the disk before (or without) its data.
            const qint64 old = bytes.size();
            bytes.resize(end, '\0');
            garbage(bytes, old, end);
            ++stats.garbageTails;
        }
        if (fate == 0) {
            ++stats.droppedWrites;
            continue;
        }
        if (fate == 1) {
            if (end <= bytes.size())
                std::memcpy(bytes.data() + op.offset, op.data.constData(), size_t(op.data.size()));
            ++stats.keptWrites;
            continue;
        }
        // Torn: each sector written or not, one of them written from its start up to some byte.
        ++stats.tornWrites;
        // Tearing walks the write in chunks ending on 512-byte boundaries, each written whole or
        // not at all, except the chunk holding the torn byte, written up to it. For 1000 bytes at
        // offset 100 with torn = 700 the chunks are [100,512), [512,1024) and [1024,1100), and the
        // middle one gets bytes 512 to 699.
        const qint64 torn = op.offset + qint64(rng.bounded(quint32(op.data.size())));
        for (qint64 from = op.offset; from < end && from < bytes.size();) {
            const qint64 to = std::min(end, (from / sector + 1) * sector);
            qint64 upTo = rng.bounded(2) == 0 ? from : to;
            if (torn >= from && torn < to)
                upTo = torn;
            if (upTo > from)
                std::memcpy(bytes.data() + from, op.data.constData() + (from - op.offset), size_t(upTo - from));
            from = to;
        }
    }
    return bytes;
}

// Every name known now or at the last folder sync is written; a name whose inode changed since
// then takes its current or durable inode by coin flip, counting revivedNames when the durable one
// wins, and a name left with no inode has its real file removed.
bool PowerCutDisk::WriteSurvivors(QRandomGenerator& rng, CutStats& stats)
{
    std::set<std::string> names;
    for (const auto& [name, inode] : m_names)
        names.insert(name);
    for (const auto& [name, inode] : m_durableNames)
        names.insert(name);
    std::map<const Inode*, QByteArray> contents;
    for (const std::string& name : names) {
        const auto live = m_names.count(name) ? m_names.at(name) : nullptr;
        const auto durable = m_durableNames.count(name) ? m_durableNames.at(name) : nullptr;
        auto chosen = durable;
        if (live != durable && rng.bounded(2) == 0)
            chosen = live;
        else if (live != durable)
            ++stats.revivedNames;
        const QString path = QFile::decodeName(QByteArray::fromStdString(name));
        if (!chosen) {
            QFile::remove(path);
            continue;
        }
        // One image is made per inode, so names sharing an inode get the same bytes.
        if (!contents.count(chosen.get()))
            contents[chosen.get()] = survivor(*chosen, rng, stats);
        QFile f(path);
        // Returns false at the first file that cannot be fully written, leaving the later names as
        // they were.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contents[chosen.get()]) != contents[chosen.get()].size())
            return false;
    }
    return true;
}

} // namespace powercut
