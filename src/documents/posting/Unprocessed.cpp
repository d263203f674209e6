/*
 * Writes 未加工量 as a compare-and-set. The post needs the row to still hold `before`. The reverse
 * restores `before` exactly while the row still holds the post's result, and otherwise adds
 * `processed` back.
 */
#include "documents/posting/Unprocessed.h"

#include "documents/SaveContext.h"

namespace posting {

namespace {

// Equal values give an exact 0 instead of a subtraction remainder; for example, before 2.5 and
// processed 2.5 leave 0.
double leftAfter(double before, double processed) { return processed == before ? 0.0 : before - processed; }

} // namespace

bool PostUnprocessed(documents::SaveContext& save, const QString& requisition, double before, double processed)
{
    return save.ExecuteChanging(QStringLiteral("update 加工领料单 set 未加工量=? where 单号=? and 未加工量=?"),
                                {leftAfter(before, processed), requisition, before}, Texts::WriteUnprocessed);
}

bool ReverseUnprocessed(documents::SaveContext& save, const QString& requisition, double before, double processed)
{
    // ?1 is the value the post wrote, so a match means no later assembly has consumed anything
    // since.
    return save.ExecuteChanging(QStringLiteral("update 加工领料单 set 未加工量=case when 未加工量=?1 then ?2 "
                                               "else 未加工量+?3 end where 单号=?4"),
                                {leftAfter(before, processed), before, processed, requisition},
                                Texts::WriteUnprocessed);
}

} // namespace posting
