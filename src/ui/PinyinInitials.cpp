/*
 * Turns Chinese text into Mandarin readings in plain letters through one ICU transliterator, built
 * on first use and shared by the whole program. PinyinInitials walks the text by code point and
 * keeps non-Han characters. For each Han character it asks initialOf, which caches one result per
 * character.
 */
#include "ui/PinyinInitials.h"

#include <QHash>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>

namespace ui {

namespace {

icu::Transliterator* hanToLatin()
{
    static std::unique_ptr<icu::Transliterator> t = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
            icu::UnicodeString::fromUTF8("Han-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
        // A converter that fails to build is kept as null for the rest of the run, so callers see
        // the failure every time.
        if (U_FAILURE(status))
            made.reset();
        return made;
    }();
    return t.get();
}

// The initial of one character from ICU's Mandarin readings; 0 when it has
// none. Each conversion costs microseconds, hence the table.
char16_t initialOf(char32_t c)
{
    static QHash<char32_t, char16_t> table;
    const auto found = table.constFind(c);
    if (found != table.constEnd())
        return *found;
    char16_t initial = 0;
    if (icu::Transliterator* toLatin = hanToLatin()) {
        icu::UnicodeString u{UChar32(c)};
        toLatin->transliterate(u);
        for (int32_t i = 0; i < u.length(); ++i) {
            const char16_t ch = u.charAt(i);
            if ((ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z')) {
                // Setting bit 0x20 lowercases an ASCII letter: 'K' (0x4B) becomes 'k' (0x6B).
                initial = char16_t(ch | 0x20);
                break;
            }
        }
    }
    // Characters with no letter are cached as 0 too, so each is converted at most once.
    table.insert(c, initial);
    return initial;
}

} // namespace

bool IsHan(char32_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x20000 && c <= 0x2FA1F)
        || (c >= 0xF900 && c <= 0xFAFF);
}

QString HanToLatin(const QString& text)
{
    icu::Transliterator* t = hanToLatin();
    if (!t)
        return {};
    icu::UnicodeString u(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    t->transliterate(u);
    return QString(reinterpret_cast<const QChar*>(u.getBuffer()), u.length());
}

QString PinyinInitials(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (auto it = text.cbegin(); it != text.cend(); ++it) {
        char32_t c = it->unicode();
        // A surrogate pair is joined into one code point so that characters outside the 16-bit
        // range are tested whole; an unpaired surrogate is handled as it stands.
        if (it->isHighSurrogate() && it + 1 != text.cend() && (it + 1)->isLowSurrogate()) {
            c = QChar::surrogateToUcs4(*it, *(it + 1));
            ++it;
        }
        if (!IsHan(c)) {
            // Characters above 0xFFFF are appended unchanged, without lowering.
            if (c > 0xFFFF)
                out += QString::fromUcs4(&c, 1);
            else
                out += QChar(char16_t(c)).toLower();
            continue;
        }
        // A Han character whose reading gives no letter adds nothing to the result.
        if (const char16_t initial = initialOf(c))
            out += QChar(initial);
    }
    return out;
}

} // namespace ui
