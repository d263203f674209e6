/*
 * Edits INI text as a list of lines, so a change touches only the line it sets or adds. The
 * constructor reads the file once and remembers its newline style. find locates a section header
 * and a key within it, and Contains, Value and SetValue all build on its result. Nothing reaches
 * the disk until Save writes every line back.
 */
#include "shell/IniFile.h"

#include "data/TextDecoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace shell {

namespace {

// A header is any trimmed line that starts with [ and ends with ]; what lies between is not
// checked.
bool isSectionLine(const QString& trimmed) { return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')); }

bool isComment(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

QString IniFile::ResolvePath(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir dir = info.absoluteDir();
    // Hidden files are listed too, so a dot-named file can still be matched.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : entries) {
        if (sameName(name, info.fileName()))
            return dir.filePath(name);
    }
    return path;
}

IniFile::IniFile(const QString& path) : m_path(ResolvePath(path))
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_existed = true;
    // A file saved by a Chinese edition of Windows is GBK; it is read as
    // such and written back as UTF-8.
    QString text = data::DecodeText(file.readAll());
    // CRLF is kept when the text has any CRLF or no newline at all; only text with bare LF
    // newlines gets LF back. A one-line file therefore saves with CRLF.
    m_newline = text.contains(QLatin1String("\r\n")) || !text.contains(QLatin1Char('\n')) ? QStringLiteral("\r\n")
                                                                                           : QStringLiteral("\n");
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_lines = text.split(QLatin1Char('\n'));
    // A trailing newline leaves an empty last item after the split. Dropping it keeps Save from
    // adding a blank line on every round trip.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

IniFile::Found IniFile::find(const QString& section, const QString& key) const
{
    Found f;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString t = m_lines[i].trimmed();
        if (isSectionLine(t)) {
            // The next header after the wanted section closes it, so only the first section with
            // that name is searched.
            if (f.sectionLine >= 0) {
                f.sectionEnd = i;
                return f;
            }
            if (sameName(t.mid(1, t.size() - 2).trimmed(), section))
                f.sectionLine = i;
            continue;
        }
        // Keys are looked for only inside the section, and the first match wins over later
        // duplicates.
        if (f.sectionLine < 0 || f.keyLine >= 0 || t.isEmpty() || isComment(t))
            continue;
        const int eq = t.indexOf(QLatin1Char('='));
        // eq > 0 skips a line that starts with '=', which has no key name.
        if (eq > 0 && sameName(t.left(eq).trimmed(), key))
            f.keyLine = i;
    }
    // A section that runs to the end of the file ends at the line count.
    if (f.sectionLine >= 0)
        f.sectionEnd = int(m_lines.size());
    return f;
}

bool IniFile::Contains(const QString& section, const QString& key) const { return find(section, key).keyLine >= 0; }

QString IniFile::Value(const QString& section, const QString& key, const QString& fallback) const
{
    const Found f = find(section, key);
    if (f.keyLine < 0)
        return fallback;
    const QString& line = m_lines[f.keyLine];
    // Everything after the first '=' is the value, so a value may itself contain '='. Example: "a
    // = b=c" gives "b=c".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString line = key + QLatin1Char('=') + value;
    const Found f = find(section, key);
    if (f.keyLine >= 0) {
        m_lines[f.keyLine] = line;
        return;
    }
    if (f.sectionLine < 0) {
        // A new section at the end of the file gets one blank line before it, unless the text
        // already ends blank.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines.append(QString());
        m_lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.append(line);
        return;
    }
    // After the section's last non-blank line, so a blank line separating it
    // from the next section stays where it is.
    int at = f.sectionEnd;
    // Example: with the lines [A], x=1, a blank line, [B], sectionEnd is 3. Stepping back over the
    // blank line inserts at 2, so the blank line stays before [B].
    while (at > f.sectionLine + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
}

bool IniFile::Save()
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString text;
    for (const QString& l : std::as_const(m_lines))
        text += l + m_newline;
    file.write(text.toUtf8());
    if (!file.commit())
        return false;
    m_existed = true;
    return true;
}

} // namespace shell
