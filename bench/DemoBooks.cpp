/*
 * Holds what the parts of the demo shop share while its days are written: the database, the
 * session, the profile, a generator seeded from the profile and the goods with their stock as the
 * generator tracks it. The same seed gives the same sequence of draws, so the same profile writes
 * the same books. LotLines turns a lot into document lines, and Transfer moves money between
 * accounts through the transfer rules.
 */
#include "DemoBooks.h"

#include "ShopGenerator.h"
#include "data/DocumentKinds.h"
#include "data/Money.h"
#include "data/Numbering.h"
#include "finance/money/BankTransfer.h"

namespace bench::demo {

// The generator is seeded from the profile, so every draw that follows is fixed by it.
DemoBooks::DemoBooks(data::Database& database, shell::Session& s, const ShopProfile& profile)
    : db(database), session(s), p(profile), rng(profile.seed)
{
}

double DemoBooks::Balance(int account) const
{
    return db.ScalarDouble(QStringLiteral("select 存款余额 from 现金银行 where 帐户ID=?"), {account});
}

// Returns the first goods of the category, or nullptr; the pointer is into goods and holds only
// while that vector does not grow.
Goods* DemoBooks::Find(const QString& category)
{
    for (Goods& g : goods)
        if (g.category == category)
            return &g;
    return nullptr;
}

Goods* DemoBooks::Made()
{
    for (Goods& g : goods)
        if (g.supplier == 0)
            return &g;
    return nullptr;
}

// Rows are numbered from 1; with no price member given, price and amount stay as GoodsLine sets
// them.
trade::GoodsLines LotLines(const Lot& lot, double Goods::*price)
{
    trade::GoodsLines lines;
    for (const auto& [g, quantity] : lot) {
        trade::GoodsLine line;
        line.row = int(lines.size()) + 1;
        line.code = g->code;
        line.goodsId = g->id;
        line.unit = g->unit;
        line.quantity = quantity;
        if (price) {
            line.price = g->*price;
            line.amount = money::LineAmount(quantity, line.price);
        }
        lines.push_back(line);
    }
    return lines;
}

bool Transfer(DemoBooks& b, const QDate& day, int from, int to, double amount, const QString& remark)
{
    finance::BankTransfer t;
    t.date = day;
    // The number comes from the numbering for that day; the result is whether the save returned a
    // value.
    t.number = data::NewDocumentNumberFor(b.db, data::Prefix::BankTransfer, day);
    t.fromAccountId = from;
    t.toAccountId = to;
    t.handlerId = 1;
    t.amountText = money::MoneyText(amount);
    t.remark = remark;
    return finance::SaveBankTransfer(b.session, t).has_value();
}

} // namespace bench::demo
