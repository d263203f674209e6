#pragma once

// The input of one run as a file of the given extension, as the readers
// take files: one path per fuzzing process, written anew for each input.

#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

#include <unistd.h>

inline QString FuzzFile(const uint8_t* data, size_t size, const char* extension)
{
    static const QString path =
        QDir::tempPath() + QStringLiteral("/belvo-fuzz-%1%2").arg(::getpid()).arg(QString::fromLatin1(extension));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}
