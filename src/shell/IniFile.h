#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// A UTF-8 INI file whose sections and keys are Chinese (a file that is not
// valid UTF-8 is read as GB18030 and written back as UTF-8). Reading and writing
// keep every other line (keys, comments, blank lines) as it was, so two
// windows writing different keys of one file never lose each other's values.
// Section and key names compare without regard to ASCII letter case, as the
// file name does.
class IniFile {
public:
    // Loads the file found by ResolvePath; a missing file reads as empty.
    explicit IniFile(const QString& path);

    // The existing file in path's folder whose name equals path's name
    // without regard to letter case ("选项.INI" finds "选项.ini"); path itself
    // when there is none.
    static QString ResolvePath(const QString& path);

    QString FilePath() const { return m_path; }
    bool Exists() const { return m_existed; }

    bool Contains(const QString& section, const QString& key) const;
    QString Value(const QString& section, const QString& key, const QString& fallback = {}) const;
    // Replaces the key's value in place, or adds the key at the end of its
    // section (the section at the end of the file when it is missing).
    void SetValue(const QString& section, const QString& key, const QString& value);

    // Writes the whole file atomically. False when it cannot be written.
    bool Save();

private:
    struct Found {
        int sectionLine = -1; // line of "[section]", -1 when missing
        int sectionEnd = -1;  // first line after the section
        int keyLine = -1;     // line of "key=value", -1 when missing
    };
    Found find(const QString& section, const QString& key) const;

    QString m_path;
    QStringList m_lines;
    QString m_newline = QStringLiteral("\r\n");
    bool m_existed = false;
};

} // namespace shell
