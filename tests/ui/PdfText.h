#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

// The text of a PDF in drawing order (pdftotext -raw), with all white space
// removed so that line breaks inside narrow cells do not matter. The CJK font
// shares some glyphs between code points, so the PDF may name the other one:
// NFKC folds the Kangxi radicals (⼊ for 入); the radical supplement forms
// and variants seen with Noto CJK are folded here.
inline QString NormalisedPdfText(const QString& s)
{
    QString t = QString(s).normalized(QString::NormalizationForm_KC);
    const std::pair<char16_t, char16_t> shared[] = {{0x6236, 0x6237} /* 戶 户 */, {0x2EA0, 0x6C11} /* ⺠ 民 */,
                                                    {0x2ED4, 0x95E8} /* ⻔ 门 */, {0x2ED3, 0x957F} /* ⻓ 长 */,
                                                    {0x2EE2, 0x9A6C} /* ⻢ 马 */, {0x2EC5, 0x89C1} /* ⻅ 见 */};
    for (const auto& [from, to] : shared)
        t.replace(QChar(from), QChar(to));
    return t.remove(QRegularExpression(QStringLiteral("\\s")));
}

inline QString PdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                                          QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return NormalisedPdfText(QString::fromUtf8(p.readAllStandardOutput()));
}

// How often `s` occurs in a text read by PdfText.
inline int PdfCount(const QString& pdfText, const QString& s) { return int(pdfText.count(NormalisedPdfText(s))); }
