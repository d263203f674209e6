/*
 * Times a requisition save through the warehouse movement rules against raw SQL writes of the same
 * rows, then times the stocktake sheet of warehouse 1. The saves run on a copy of the books in a
 * temporary directory, which is removed when the function returns, so the books handed in are not
 * written by them. The sheet is loaded on the books themselves, set into a StocktakeModel and
 * painted in a QTableView. It returns nothing if the copy cannot be made or opened.
 */
#include "MovementBench.h"

#include "BenchMessages.h"
#include "Timing.h"
#include "data/Database.h"
#include "data/DocumentKinds.h"
#include "data/Numbering.h"
#include "shell/Session.h"
#include "warehouse/movements/Movements.h"
#include "warehouse/stocktake/StocktakeModel.h"
#include "warehouse/stocktake/StocktakeSheet.h"
#include "warehouse/stocktake/StocktakeTexts.h"

#include <QFile>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace bench {

namespace {

namespace mv = warehouse::movements;

// Up to 50 goods with 核算方法 = 0, in goods ID order, each for 1.5 of its base unit, with rows
// numbered from 1; fewer goods give fewer lines.
trade::GoodsLines fiftyMovementLines(data::Database& db)
{
    trade::GoodsLines lines;
    db.ForEachRow(QStringLiteral("select 货品ID, 货品编码, 基本单位 from 货品资料 where 核算方法=0 order by 货品ID limit 50"), {},
                  [&lines](const data::StatementRow& r) {
                      trade::GoodsLine l;
                      l.row = int(lines.size()) + 1;
                      l.goodsId = r.Int(0);
                      l.code = r.Text(1);
                      l.unit = r.Text(2);
                      l.quantity = 1.5;
                      lines.push_back(l);
                  });
    return lines;
}

// What a requisition save writes, by raw prepared statements in one transaction.
void rawRequisition(data::Database& db, const QString& number, const trade::GoodsLines& lines)
{
    // The header, then for each line its detail row and both stock figures (total and warehouse
    // 1), all committed together.
    data::Transaction tx(db);
    db.ExecuteSql(QStringLiteral("insert into 领料单 (单号, 日期, 员工ID, 备注, 仓库ID, 成本) values (?, ?, 1, '', 1, 0)"),
                  {number, QDate::currentDate()});
    for (const auto& l : lines) {
        db.ExecuteSql(QStringLiteral("insert into 出入库明细 (单号, 货品ID, 单位, 数量, 摘要) values (?, ?, ?, ?, ?)"),
                      {number, l.goodsId, l.unit, l.quantity, l.remark});
        db.ExecuteSql(QStringLiteral("update 货品资料 set 总库存量=总库存量-? where 货品ID=?"), {l.quantity, l.goodsId});
        db.ExecuteSql(QStringLiteral("update 分仓库存 set 库存量=库存量-? where 仓库ID=1 and 货品ID=?"),
                      {l.quantity, l.goodsId});
    }
    tx.Commit();
}

} // namespace

std::vector<MeasuredRow> MeasureMovements(data::Database& db, int runs)
{
    std::vector<MeasuredRow> rows;
    // The saves run on a copy: the books keep only what their documents say.
    QTemporaryDir temp;
    const QString copyPath = temp.filePath(QStringLiteral("movements.bdb"));
    data::Database copy;
    // On failure the message goes to stderr and no rows are returned.
    if (!QFile::copy(db.Path(), copyPath) || !copy.OpenDatabase(copyPath)) {
        std::fprintf(stderr, "cannot copy the books for the movement saves\n");
        return rows;
    }
    BenchMessages messages;
    // The session works on the copy, so the rule-based save writes there too.
    shell::Session session(copy, messages);
    session.CurrentOperator = QStringLiteral("管理员");
    const trade::GoodsLines lines = fiftyMovementLines(copy);
    const double save = MedianMs(runs, [&] {
        mv::MovementHeader h;
        h.date = QDate::currentDate();
        // A new number for every run, so repeated saves do not share a document number.
        h.number = data::NewDocumentNumberFor(copy, data::Prefix::Requisition, h.date);
        h.salespersonId = 1;
        h.warehouseId = 1;
        // A failed save is only reported: its time still goes into the median.
        if (!mv::SaveMovement(session, mv::RequisitionKind(), h, lines))
            std::fprintf(stderr, "requisition save failed: %s\n", qPrintable(copy.LastError()));
    });
    static int rawCounter = 0;
    const double raw = MedianMs(runs, [&] {
        // The counter is static, so numbers stay distinct across calls in one process; 1 becomes
        // RW00000000001 (eleven digits, zero-padded).
        rawRequisition(copy, QStringLiteral("RW%1").arg(++rawCounter, 11, 10, QLatin1Char('0')), lines);
    });
    // The ratio is save over raw; the target is under twice the raw time.
    rows.push_back({QStringLiteral("save 50-line requisition"), save,
                    QStringLiteral("raw insert %1 ms, ratio %2").arg(raw, 0, 'f', 2).arg(save / raw, 0, 'f', 2),
                    QStringLiteral("<2x raw")});
    // The copy is closed before the books themselves are read.
    copy.CloseDatabase();

    // The count sheet of the main warehouse, read on the books themselves.
    namespace st = warehouse::stocktake;
    st::StocktakeModel model;
    const double sheet = MedianMs(runs, [&] {
        // The reported goods count is the row count left by the last of these loads.
        model.SetSheet(st::LoadStocktakeSheet(db, 1, st::Texts::ByRequisition));
    });
    QTableView view;
    view.resize(900, 600);
    view.setModel(&model);
    view.show();
    // Each grab paints the whole view.
    const double paint = MedianMs(runs, [&] { view.grab(); });
    rows.push_back({QStringLiteral("stocktake sheet (%1 goods)").arg(model.rowCount()), sheet,
                    QStringLiteral("first paint %1 ms").arg(paint, 0, 'f', 2), QStringLiteral("<300 ms")});
    return rows;
}

} // namespace bench
