/*
 * Reads an .xlsx file back by unzipping it and scanning three XML parts in turn: the shared
 * strings, then the styles, then the first worksheet, each with its own stream reader. The first
 * two passes build lookup lists that the worksheet pass needs, to turn a cell's string index into
 * text and its style index into a format code and boldness, so that order is required. XlsxPart
 * supplies each part's bytes. The results land in an XlsxSheet keyed by cell reference.
 */
#pragma once

// A workbook read back as a spreadsheet program reads it: each cell of the
// first sheet with its type (s shared text, n number), its value and the
// number format of its style; the frozen rows, the column widths and the
// merged ranges.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

struct XlsxCell {
    QString type;   // "s" shared string, "n" number (the default), "str", ...
    QString value;  // the text, or the number as written
    QString format; // the number format code ("General" when none)
    bool bold = false;
};

// columnWidths holds each col element's width as text, in document order; merged holds the range
// references as written. Text gives an empty string for an absent cell.
struct XlsxSheet {
    QMap<QString, XlsxCell> cells; // by reference, "A1"
    int frozenRows = 0;
    QStringList columnWidths;
    QStringList merged;
    bool hasDrawing = false;
    QString Text(const QString& ref) const { return cells.value(ref).value; }
};

// Returns an empty array both when the part is absent and when it cannot be opened, so a missing
// part is parsed as no content.
inline QByteArray XlsxPart(QuaZip& zip, const QString& name)
{
    if (!zip.setCurrentFile(name))
        return {};
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline bool ReadXlsx(const QString& path, XlsxSheet& out)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    // Shared strings in file order; a cell of type s stores an index into this list.
    QStringList strings;
    {
        QXmlStreamReader x(XlsxPart(zip, QStringLiteral("xl/sharedStrings.xml")));
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == u"t" && inSi) {
                // A rich-text si has several t runs, and they are joined so that one shared string
                // reads as one text.
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si") {
                strings << current;
                inSi = false;
            }
        }
    }
    // Styles: the number format and boldness of each cell style.
    QMap<int, QString> formats{{0, QStringLiteral("General")}, {2, QStringLiteral("0.00")}, {1, QStringLiteral("0")},
                               {14, QStringLiteral("m/d/yy")}};
    // fontBold gets one entry per font, set to 1 when the font holds a b element. xfs gets one
    // pair per cellXfs entry, so a cell's s attribute indexes it directly.
    QList<int> fontBold;
    QList<QPair<int, int>> xfs; // numFmtId, fontId
    {
        QXmlStreamReader x(XlsxPart(zip, QStringLiteral("xl/styles.xml")));
        // The flags keep font and xf elements found outside the fonts and cellXfs sections, such
        // as those of cellStyleXfs, out of these lists.
        bool inXfs = false, inFonts = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                const auto a = x.attributes();
                // Custom numFmt entries add to the built-in codes seeded above, or replace one
                // with the same ID.
                if (x.name() == u"numFmt")
                    formats[a.value(QLatin1String("numFmtId")).toInt()] = a.value(QLatin1String("formatCode")).toString();
                else if (x.name() == u"fonts")
                    inFonts = true;
                else if (x.name() == u"font" && inFonts)
                    fontBold << 0;
                else if (x.name() == u"b" && inFonts && !fontBold.isEmpty())
                    fontBold.last() = 1;
                else if (x.name() == u"cellXfs")
                    inXfs = true;
                else if (x.name() == u"xf" && inXfs)
                    xfs << qMakePair(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("fontId")).toInt());
            } else if (x.isEndElement()) {
                if (x.name() == u"cellXfs")
                    inXfs = false;
                else if (x.name() == u"fonts")
                    inFonts = false;
            }
        }
    }
    QXmlStreamReader x(XlsxPart(zip, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    XlsxCell cell;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            const auto a = x.attributes();
            if (x.name() == u"c") {
                ref = a.value(QLatin1String("r")).toString();
                cell = {};
                cell.type = a.hasAttribute(QLatin1String("t")) ? a.value(QLatin1String("t")).toString() : QStringLiteral("n");
                const int style = a.value(QLatin1String("s")).toInt();
                // A missing s attribute reads as 0. An index beyond cellXfs falls back to numFmtId
                // 0 and font 0, which gives General.
                const auto xf = style < xfs.size() ? xfs[style] : qMakePair(0, 0);
                cell.format = formats.value(xf.first, QStringLiteral("General"));
                cell.bold = xf.second < fontBold.size() && fontBold[xf.second];
            } else if (x.name() == u"v") {
                const QString v = x.readElementText();
                // A shared-string cell turns its index into text; every other type keeps the raw
                // value, so 12.5 stays 12.5 whatever its display format.
                cell.value = cell.type == u"s" ? strings.value(v.toInt()) : v;
                out.cells[ref] = cell;
            } else if (x.name() == u"pane") {
                // ySplit is the number of rows above the split, so one frozen header row reads as
                // 1.
                out.frozenRows = a.value(QLatin1String("ySplit")).toInt();
            } else if (x.name() == u"col") {
                out.columnWidths << a.value(QLatin1String("width")).toString();
            } else if (x.name() == u"mergeCell") {
                out.merged << a.value(QLatin1String("ref")).toString();
            } else if (x.name() == u"drawing") {
                out.hasDrawing = true;
            }
        } else if (x.isEndElement() && x.name() == u"c" && !out.cells.contains(ref)) {
            out.cells[ref] = cell; // a styled cell without a value
        }
    }
    // Returns true once the archive opens, even when a part was missing and left its lists empty.
    return true;
}
