#include "masterdata/goods/PinyinCode.h"

#include "ui/PinyinInitials.h"

#include <QList>
#include <QStringList>

namespace masterdata {

namespace {

// The initial of each character of a run of Chinese characters. The run is
// converted as a whole, so that readings chosen by context apply; when the
// syllables do not match the characters one for one, each character is
// converted alone.
QString initialsOfRun(const QList<char32_t>& run)
{
    QString text;
    for (char32_t c : run)
        text += QString::fromUcs4(&c, 1);
    const QStringList syllables = ui::HanToLatin(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString out;
    if (syllables.size() == run.size()) {
        for (const QString& s : syllables)
            if (s[0].isLetter() && s[0].unicode() < 128)
                out += s[0];
        return out;
    }
    for (char32_t c : run) {
        const QString s = ui::HanToLatin(QString::fromUcs4(&c, 1)).trimmed();
        if (!s.isEmpty() && s[0].isLetter() && s[0].unicode() < 128)
            out += s[0];
    }
    return out;
}

} // namespace

QString PinyinCode(const QString& name)
{
    const QList<uint> chars = name.trimmed().toUcs4();
    QString code;
    QList<char32_t> run;
    for (uint c : chars) {
        if (ui::IsHan(c)) {
            run << char32_t(c);
            continue;
        }
        if (!run.isEmpty()) {
            code += initialsOfRun(run);
            run.clear();
        }
        const char32_t ch = c;
        code += QString::fromUcs4(&ch, 1);
    }
    if (!run.isEmpty())
        code += initialsOfRun(run);
    code = code.toLower();
    if (code.size() > 10)
        code = code.left(9) + code.right(1);
    return code;
}

} // namespace masterdata
