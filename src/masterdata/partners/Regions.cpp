/*
 * Region rules on 地区表. A save needs a name and a parent outside the region's own branch. A delete
 * needs a region with no sub-regions and no customers or suppliers. Each refusal is reported
 * before returning.
 */
#include "masterdata/partners/Regions.h"

#include "data/Database.h"
#include "masterdata/KeyedRecords.h"
#include "masterdata/partners/PartnerTexts.h"
#include "ui/Messages.h"

namespace masterdata {

namespace T = PartnerTexts;

namespace {
const QString kTable = QStringLiteral("地区表");
const QString kKey = QStringLiteral("地区ID");
const QString kParent = QStringLiteral("父项目");
} // namespace

int SaveRegion(data::Database& db, ui::Messages& messages, int key, const QString& name, int parent)
{
    if (name.isEmpty()) {
        messages.Show(T::RegionNameEmpty);
        return 0;
    }
    // Only an existing region can have descendants, so a new one (key 0) skips this check and may
    // take any parent.
    if (key != 0 && IsSelfOrDescendant(db, kTable, kKey, kParent, key, parent)) {
        messages.Show(T::RegionParentInvalid);
        return 0;
    }
    const int saved = SaveByKey(db, kTable, kKey, key, {QStringLiteral("地区"), kParent}, {name, parent});
    if (saved == 0)
        messages.Show(T::RegionSaveFailed);
    return saved;
}

bool DeleteRegion(data::Database& db, ui::Messages& messages, int key)
{
    // Sub-regions are checked first, so a region with children is refused even when no partner
    // uses it.
    if (AnyRowWith(db, kTable, kParent, key)) {
        messages.Show(T::RegionHasChildren);
        return false;
    }
    if (ReferencedBy(db, {{QStringLiteral("客户资料"), kKey}, {QStringLiteral("供应商资料"), kKey}}, key)) {
        messages.Show(T::RegionHasMembers);
        return false;
    }
    return DeleteByKey(db, messages, QStringLiteral("地区表"), QStringLiteral("地区ID"), key, T::DeleteFailed);
}

int RegionParent(data::Database& db, int key)
{
    return int(db.ScalarInt(QStringLiteral("select 父项目 from 地区表 where 地区ID=?"), {key}));
}

} // namespace masterdata
