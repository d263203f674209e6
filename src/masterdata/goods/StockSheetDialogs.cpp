/*
 * Handles the file side of stock imports. ChooseStockSheet asks for a file, reads the named sheet
 * and checks its headings. On any failure it shows the expected layout and offers the empty
 * template. ImportOpeningStockFromFile chains that choice to ImportOpeningStock, with the same
 * progress object following both the reading and the rows.
 */
#include "masterdata/goods/StockSheetDialogs.h"

#include "data/Progress.h"
#include "masterdata/goods/GoodsSheets.h"
#include "masterdata/goods/GoodsTexts.h"
#include "masterdata/sheets/Export.h"
#include "masterdata/sheets/FileDialogs.h"
#include "masterdata/sheets/SheetTexts.h"
#include "shell/Session.h"
#include "ui/Messages.h"

namespace masterdata {

namespace t = goodstexts;

bool ChooseStockSheet(QWidget* parent, ui::Messages& messages, const StockSheetLayout& sheetLayout,
                      sheets::SheetTable& sheet, data::Progress* progress)
{
    const QString path = sheets::Files().OpenFileName(parent, sheetLayout.title, sheets::texts::FileFilter);
    if (path.isEmpty())
        return false;
    QString error;
    if (sheets::ReadSheet(path, sheetLayout.sheetName, sheet, error, progress)) {
        // Headings are checked only after a successful read; WrongColumns gives an empty text when
        // every expected column carries its heading.
        error = sheets::WrongColumns(sheet, sheetLayout.columns);
        if (error.isEmpty())
            return true; // the import goes on under the same progress window
    }
    // The progress is paused only on the failure path, before any message; on success it keeps
    // running for the import that follows.
    if (progress)
        progress->Pause();
    // A stop shows up as the ReadStopped text with this path filled in, so the comparison must use
    // the same path.
    if (error == sheets::texts::ReadStopped.arg(path))
        return false; // the user stopped it: nothing to tell
    ui::Question offer;
    offer.text = error + QStringLiteral("\n\n") + sheetLayout.layout + QStringLiteral("\n\n") + t::OfferTemplate;
    offer.title = sheets::texts::CannotImportTitle;
    offer.icon = ui::Icon::Warning;
    offer.defaultAnswer = ui::Answer::No;
    if (messages.Choose(offer) == ui::Answer::Yes)
        SaveStockTemplate(parent, messages, sheetLayout);
    return false;
}

void SaveStockTemplate(QWidget* parent, ui::Messages& messages, const StockSheetLayout& sheetLayout)
{
    sheets::SaveAndOpen(parent, messages, sheetLayout.templateName, {sheetLayout.templateSheet});
}

StockSheetLayout OpeningStockLayout()
{
    // Only column 1 (编码) and column 5 (数量) are checked, against the headings at those same indices
    // of OpeningStockHeadings.
    return {t::OpeningStockTitle, t::OpeningStockSheet, t::OpeningStockLayout, t::OpeningStockTemplateName,
            OpeningStockTemplate(),
            {{1, QStringLiteral("编码"), t::OpeningStockHeadings[1]}, {5, QStringLiteral("数量"), t::OpeningStockHeadings[5]}}};
}

bool ImportOpeningStockFromFile(QWidget* parent, shell::Session& session, data::Progress* progress)
{
    sheets::SheetTable sheet;
    if (!ChooseStockSheet(parent, session.Messages(), OpeningStockLayout(), sheet, progress))
        return false;
    return ImportOpeningStock(session.Db(), session.Messages(), sheet,
                              WarehouseKeyAt(session.Db(), session.DefaultWarehouseIndex), nullptr, progress);
}

} // namespace masterdata
