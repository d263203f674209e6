/*
 * Picks a family that writes Simplified Chinese and installs it as the application font.
 */
#include "shell/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace shell {

QString ChooseChineseFont()
{
    const QString preferred = QStringLiteral("Noto Sans CJK SC");
    const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    if (families.contains(preferred, Qt::CaseInsensitive))
        return preferred;
    // Otherwise takes the first non-private family, in the order the font database lists them for
    // Simplified Chinese.
    for (const QString& f : families) {
        if (!QFontDatabase::isPrivateFamily(f))
            return f;
    }
    return {};
}

bool ApplyChineseFont()
{
    const QString family = ChooseChineseFont();
    if (family.isEmpty())
        return false;
    QFont font = QApplication::font();
    // Only the family changes; the size and other properties of the current application font stay
    // as they were.
    font.setFamilies({family});
    QApplication::setFont(font);
    return true;
}

} // namespace shell
