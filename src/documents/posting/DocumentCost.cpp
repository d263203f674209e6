/*
 * Add reads the goods' 加权价 at the time of the call and adds that line's money::LineAmount; Total
 * rounds the running sum to cents.
 */
#include "documents/posting/DocumentCost.h"

#include "data/Database.h"
#include "data/Money.h"

namespace posting {

void DocumentCost::Add(qint64 goodsId, double base)
{
    const double price = m_db.ScalarDouble(QStringLiteral("select 加权价 from 货品资料 where 货品ID=?"), {goodsId});
    m_total += money::LineAmount(base, price);
}

double DocumentCost::Total() const { return money::RoundCents(m_total); }

} // namespace posting
