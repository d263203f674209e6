/*
 * Builds benchmark goods lines from the first stock goods and times repeated saves of a goods
 * document through trade::SaveGoodsDocument. FiftyLines supplies the lines, and MedianSaveMs wraps
 * each save in MedianMs, drawing a fresh document number on every run so that each run saves a new
 * document.
 */
#include "SaveTiming.h"

#include "Timing.h"
#include "data/Database.h"
#include "data/Money.h"
#include "data/Numbering.h"
#include "data/RecordSet.h"
#include "shell/Session.h"

#include <QDate>

#include <cstdio>

namespace bench {

trade::GoodsLines FiftyLines(data::Database& db, bool purchase)
{
    trade::GoodsLines lines;
    data::RecordSet rs(db);
    rs.OpenRecordSet(QStringLiteral("select g.货品ID, g.货品编码, p.购货价, p.售货价, g.基本单位 from 货品资料 g join 价格信息表 p "
                                    "on p.货品ID=g.货品ID and p.单位名称=g.基本单位 where g.核算方法=0 "
                                    "order by g.货品ID limit 50"));
    // Rows are numbered from 1 in query order. The query's limit of 50 caps the count, so books
    // with fewer matching goods give fewer lines.
    int row = 1;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        trade::GoodsLine l;
        l.row = row++;
        l.goodsId = rs.GetInt(0);
        l.code = rs.GetText(1);
        l.unit = rs.GetText(4);
        l.quantity = 3;
        l.price = purchase ? rs.GetDouble(2) : rs.GetDouble(3);
        l.amount = money::LineAmount(l.quantity, l.price);
        lines.push_back(l);
    }
    return lines;
}

double MedianSaveMs(shell::Session& session, const trade::DocumentKind& kind, const trade::GoodsLines& lines,
                    int runs, QString* lastNumber)
{
    return MedianMs(runs, [&] {
        trade::DocumentHeader h;
        h.date = QDate::currentDate();
        h.partnerId = 1;
        h.warehouseId = 1;
        h.salespersonId = 1;
        // The number is drawn inside the timed work, so its cost counts in every measured save.
        h.number = data::NewDocumentNumberFor(session.Db(), kind.prefix, h.date);
        if (!trade::SaveGoodsDocument(session, kind, h, lines, QString()))
            std::fprintf(stderr, "save failed: %s\n", qPrintable(session.Db().LastError()));
        if (lastNumber)
            *lastNumber = h.number;
    });
}

} // namespace bench
