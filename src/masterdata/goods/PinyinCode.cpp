#include "masterdata/goods/PinyinCode.h"

#include <QList>
#include <QStringList>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace masterdata {

namespace {

bool isHan(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x2FA1F)
        || (c >= 0xF900 && c <= 0xFAFF);
}

// ICU's table of Mandarin readings; made once, it is costly to build.
icu::Transliterator* hanToLatin()
{
    static std::unique_ptr<icu::Transliterator> t = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Han-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            made.reset();
        return made;
    }();
    return t.get();
}

QString transliterate(const QString& run)
{
    icu::Transliterator* t = hanToLatin();
    if (!t)
        return {};
    icu::UnicodeString u(reinterpret_cast<const UChar*>(run.utf16()), int32_t(run.size()));
    t->transliterate(u);
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

// The initial of each character of a run of Chinese characters. The run is
// converted as a whole, so that readings chosen by context apply; when the
// syllables do not match the characters one for one, each character is
// converted alone.
QString initialsOfRun(const QList<char32_t>& run)
{
    QString text;
    for (char32_t c : run)
        text += QString::fromUcs4(&c, 1);
    const QStringList syllables = transliterate(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString out;
    if (syllables.size() == run.size()) {
        for (const QString& s : syllables)
            if (s[0].isLetter() && s[0].unicode() < 128)
                out += s[0];
        return out;
    }
    for (char32_t c : run) {
        const QString s = transliterate(QString::fromUcs4(&c, 1)).trimmed();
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
        if (isHan(c)) {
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
