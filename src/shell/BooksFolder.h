#pragma once

#include <QString>

namespace shell {

// Where the books live when no --data-dir is given. A program run from its
// build or unpacked folder keeps them beside itself, as it always did. An
// installed program (its folder not writable, or laid out as installed:
// bin/ beside share/belvo/) keeps them in the user's data folder
// (~/.local/share/belvo, or under $XDG_DATA_HOME).
QString DefaultBooksFolder(const QString& programDir);

// The rule itself, for a given program folder, writability and user data
// folder.
QString ChooseBooksFolder(const QString& programDir, bool programDirWritable, const QString& userDataDir);

// True when the program folder is the bin/ of an installed layout.
bool IsInstalledLayout(const QString& programDir);

} // namespace shell
