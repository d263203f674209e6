#include "shell/BooksFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace shell {

bool IsInstalledLayout(const QString& programDir)
{
    const QDir dir(programDir);
    return dir.dirName() == QLatin1String("bin") && QFileInfo(dir.filePath(QStringLiteral("../share/belvo"))).isDir();
}

QString ChooseBooksFolder(const QString& programDir, bool programDirWritable, const QString& userDataDir)
{
    if (programDirWritable && !IsInstalledLayout(programDir))
        return programDir;
    return userDataDir;
}

QString DefaultBooksFolder(const QString& programDir)
{
    // Asked of the folder itself: root may write anywhere, which is why the
    // installed layout counts too.
    const bool writable = QFileInfo(programDir).isWritable();
    return ChooseBooksFolder(programDir, writable, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

} // namespace shell
