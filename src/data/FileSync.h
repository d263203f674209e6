#pragma once

#include <QString>

#include <functional>

namespace data {

// Files that take the place of the books, a backup or a copy are written
// under a working name, forced to the disk and only then renamed; the rename
// itself lives in the folder, which is forced to the disk after it. Without
// both a power cut can leave a name pointing at a file whose content never
// reached the disk.

// Forces a file's content to the disk. False when it cannot.
bool SyncFile(const QString& path);
// Forces a folder's entries (names made, renamed, removed) to the disk.
bool SyncFolder(const QString& folder);
// Puts `from` in place of `to` in one step (replacing what is there), after
// forcing `from` to the disk, and forces the folder afterwards.
bool MoveIntoPlace(const QString& from, const QString& to);
// Copies a file, forced to the disk, calling keepGoing after each block;
// stops (and removes the partial copy) when it returns false.
bool CopyFileSynced(const QString& from, const QString& to,
                    const std::function<bool(qint64 copied, qint64 total)>& keepGoing = {});
// Makes a file readable and writable by its owner only, as the books are.
void MakeOwnerOnly(const QString& path);

// A fresh name in folder for a file being written ("<stem>.<random>.tmp").
// Every such file is a leftover once no command is running: a command
// killed halfway leaves it behind, and RemoveWorkingFiles clears them.
QString WorkingName(const QString& folder, const QString& stem);
// Removes the working files left in folder, with the journals SQLite kept
// beside them ("….tmp-journal"), and the working files that notes in folder
// name elsewhere; the number removed.
int RemoveWorkingFiles(const QString& folder);
// For a working file outside the folders cleared at start (a backup written
// to a stick): a note in notesFolder naming it, so that a command killed
// halfway leaves nothing behind for good. The note's path (empty when the
// file lies in notesFolder itself); remove the note once the file is gone or
// has taken its final name.
QString NoteWorkingFile(const QString& notesFolder, const QString& workingPath);

} // namespace data
