/*
 * Builds the print tables of the purchase receipt and the sales delivery from a document's header
 * and lines, and shows them in a print preview. Both forms use one eight-column table: the seven
 * grid columns at three times their grid widths, plus a narrow column on the right. Each form is a
 * title row, a party row, a bordered block of header, lines and total, then merged footer rows.
 * The delivery repeats this sequence once per copy, after asking the user how many copies to
 * print.
 */
#include "data/Money.h"
#include "trade/printing/DocumentPrint.h"

#include "shell/Session.h"
#include "ui/CapitalAmount.h"
#include "ui/Messages.h"
#include "ui/grid/LineGrid.h"

namespace trade {

namespace {

using ui::LineGrid;
using ui::PrintTable;

// Grid columns of a priced document, three times as wide on paper, and one
// narrow column more on the right.
const std::vector<int> GridWidths = {67, 130, 35, 50, 70, 80, 140};
// The eighth column holds the copy caption on delivery forms, spanning the line block; the receipt
// leaves it empty.
constexpr int ExtraWidth = 60;
constexpr int GridColumns = 7;
constexpr int PrintColumns = GridColumns + 1;
// addLineBlock aligns cells by comparing these indexes with LineGrid's column constants, so this
// order must stay the grid's column order.
const QStringList Headers = {QStringLiteral("货品编码"), QStringLiteral("货品名称"), QStringLiteral("单位"),
                             QStringLiteral("数量"),     QStringLiteral("单价"),     QStringLiteral("金额"),
                             QStringLiteral("摘要")};
const QStringList TitleFont = {QStringLiteral("楷体"), QStringLiteral("KaiTi"), QStringLiteral("AR PL UKai CN"),
                               QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};

PrintTable newTable()
{
    // With the widths above this gives 201, 390, 105, 150, 210, 240 and 420, then 60 for the
    // caption column.
    std::vector<int> widths;
    for (int w : GridWidths)
        widths.push_back(w * 3);
    widths.push_back(ExtraWidth);
    PrintTable t(widths);
    t.SetFont({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC")}, 10);
    t.SetDefaultRowHeight(66);
    return t;
}

// The lines as the window prints them: from line 1 down to the line before
// the first line without a code.
GoodsLines printedLines(const GoodsLines& lines)
{
    GoodsLines out;
    int expected = 1;
    for (const GoodsLine& l : lines) {
        if (l.row != expected || l.code.trimmed().isEmpty())
            break;
        out.push_back(l);
        ++expected;
    }
    return out;
}

QString yuan(double v) { return QStringLiteral("￥") + money::MoneyText(v); }

void addTitle(PrintTable& t, const QString& text, bool lineAbove = false)
{
    // The title row is 150 high against the default of 66; lineAbove draws the cutting line above
    // every delivery copy after the first.
    const int r = t.AddRow(150);
    t.RowAt(r).lineAbove = lineAbove;
    auto& c = t.SetCell(r, 0, text, PrintColumns);
    c.fontFamilies = TitleFont;
    c.pointSize = 50;
    c.align = Qt::AlignCenter;
}

void addPartyRow(PrintTable& t, const QString& party, const QString& number, const QDate& date)
{
    const int r = t.AddRow();
    // The party takes columns 0 and 1, and the number and date take the six columns 2 to 7,
    // filling all eight.
    t.SetCell(r, 0, party, 2);
    t.SetCell(r, 2, QStringLiteral("单号：") + number + QStringLiteral("     日期：") +
                        date.toString(QStringLiteral("yyyy-MM-dd")), 6);
}

// Header row, lines and total row, bordered; returns the first and last row.
std::pair<int, int> addLineBlock(PrintTable& t, const GoodsLines& lines)
{
    const int first = t.AddRow();
    for (int c = 0; c < GridColumns; ++c) {
        auto& cell = t.SetCell(first, c, Headers[c]);
        cell.align = Qt::AlignCenter;
        cell.border = true;
    }
    double total = 0;
    for (const GoodsLine& l : lines) {
        const int r = t.AddRow();
        const QString texts[GridColumns] = {l.code, l.name, l.unit, money::QuantityText(l.quantity),
                                            yuan(l.price), yuan(l.amount), l.remark};
        for (int c = 0; c < GridColumns; ++c) {
            auto& cell = t.SetCell(r, c, texts[c]);
            cell.border = true;
            if (c == LineGrid::UnitColumn)
                cell.align = Qt::AlignCenter;
            else if (c >= LineGrid::QuantityColumn && c <= LineGrid::AmountColumn)
                cell.align = Qt::AlignRight | Qt::AlignVCenter;
        }
        total += l.amount;
    }
    // The unrounded line amounts are summed and rounded to cents once, so the capital text and the
    // figure show the same total.
    total = money::RoundCents(total);
    const int last = t.AddRow();
    t.SetCell(last, 0, QStringLiteral("合计")).border = true;
    // The capital text spans columns 1 to 4; the sum sits under 金额, and the empty remark cell is
    // still bordered so the row's frame stays closed.
    t.SetCell(last, 1, QStringLiteral("大写：") + ui::CapitalAmount(total), 4).border = true;
    auto& sum = t.SetCell(last, 5, yuan(total));
    sum.border = true;
    sum.align = Qt::AlignRight | Qt::AlignVCenter;
    t.SetCell(last, 6, QString()).border = true;
    return {first, last};
}

// The default span of 7 covers the grid columns only and leaves the caption column empty.
void addMergedRow(PrintTable& t, const QString& text, int span = GridColumns)
{
    const int r = t.AddRow();
    t.SetCell(r, 0, text, span);
}

} // namespace

PrintTable PurchaseReceiptTable(const ReceiptPrintHeader& header, const GoodsLines& lines)
{
    PrintTable t = newTable();
    addTitle(t, QStringLiteral("采购入库单"));
    addPartyRow(t, QStringLiteral("仓库：") + header.warehouse, header.number, header.date);
    addLineBlock(t, printedLines(lines));
    addMergedRow(t, QStringLiteral("制单人：") + header.salesperson +
                        QStringLiteral("    付款方式：转帐□ 挂帐□ 现金□     经手人："));
    if (!header.remark.isEmpty())
        addMergedRow(t, QStringLiteral("备注：") + header.remark);
    addMergedRow(t, QStringLiteral("供应商：") + header.supplier);
    return t;
}

PrintTable SalesDeliveryTable(const DeliveryPrintHeader& header, const GoodsLines& lines,
                              const CompanyPrintSettings& settings, int copies)
{
    PrintTable t = newTable();
    const GoodsLines printed = printedLines(lines);
    for (int k = 1; k <= copies; ++k) {
        if (k > 1)
            t.AddRow(); // the copies stand two rows apart, with a cutting line
        addTitle(t, QStringLiteral("销售出库单"), k > 1);
        addPartyRow(t, QStringLiteral("客户：") + header.customer, header.number, header.date);
        const auto [first, last] = addLineBlock(t, printed);
        // Copies 1 to 4 take their caption from the settings; QStringList::value gives an empty
        // text when the list is shorter, and copies past 4 are blank.
        auto& caption = t.SetCell(first, GridColumns, k <= 4 ? settings.copyCaptions.value(k - 1) : QString());
        // The caption runs from the header row to the total row: with 3 lines, first and last are
        // 5 rows apart inclusive.
        caption.rowSpan = last - first + 1;
        caption.border = true;
        caption.align = Qt::AlignCenter;
        caption.wrap = true;

        // The maker text is built from two switches; with both off, no row is added.
        QString maker;
        if (settings.maker)
            maker = QStringLiteral("制单人：") + header.salesperson + QStringLiteral("    收款方式：转帐□ 挂帐□ 现金□ ");
        if (settings.deliverer)
            maker += QStringLiteral("    送货人：         收货人：");
        if (!maker.isEmpty())
            addMergedRow(t, maker);
        // The seller and intro rows go on copy 1 only, and the collection row on copy 2 only.
        if (k == 1 && settings.seller) {
            QString seller = QStringLiteral("销售商：") + settings.name + QStringLiteral("  地址：") +
                             settings.address + QStringLiteral("  电话：") + settings.phone;
            if (!settings.fax.isEmpty())
                seller += QStringLiteral("  传真：") + settings.fax;
            addMergedRow(t, seller);
        }
        if (k == 1 && settings.showIntro)
            addMergedRow(t, QStringLiteral("业务简介：") + settings.intro);
        if (k == 2 && settings.collection)
            addMergedRow(t, QStringLiteral("收款日期：      年    月   日            收款金额：                   收款人："));
        if (!header.remark.isEmpty())
            addMergedRow(t, QStringLiteral("备注：") + header.remark);
    }
    return t;
}

// Goods on account propose two copies, with the second carrying the collection line; otherwise one
// copy is proposed.
int ProposedDeliveryCopies(bool onAccount) { return onAccount ? 2 : 1; }

void PrintPurchaseReceipt(QWidget* parent, const ReceiptPrintHeader& header, const GoodsLines& lines)
{
    ui::ShowPrintPreview(PurchaseReceiptTable(header, lines), parent, QStringLiteral("采购入库单"));
}

bool PrintSalesDelivery(shell::Session& session, QWidget* parent, const DeliveryPrintHeader& header,
                        const GoodsLines& lines)
{
    // The proposal is bounded to 1..99; with no number, as on cancel, the function returns false
    // before the settings are read.
    const auto copies = session.Messages().InputNumber(QStringLiteral("请输入需要打印的联数"),
                                                       QStringLiteral("打印联数"),
                                                       ProposedDeliveryCopies(header.onAccount), 1, 99);
    if (!copies || *copies < 1)
        return false;
    // The company file is read again on every print, so a change to it shows on the next delivery
    // printed.
    const CompanyPrintSettings settings = LoadCompanyPrintSettings(session.CompanyPath());
    ui::ShowPrintPreview(SalesDeliveryTable(header, lines, settings, *copies), parent, QStringLiteral("销售出库单"));
    return true;
}

} // namespace trade
