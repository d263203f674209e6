/*
 * Enforces the rules of the goods category tree. Save refuses an empty name and, for an existing
 * category, a parent that is the category itself or lies below it, then inserts or updates the
 * 货品类别 row. Delete refuses while goods or other categories still point at the key.
 * IsSelfOrDescendant answers the parent question by walking up the 父项目 chain from the candidate.
 * Each refusal or failed write is shown through the message boxes before false is returned.
 */
#include "masterdata/goods/GoodsCategories.h"

#include "data/Database.h"
#include "masterdata/goods/GoodsTexts.h"
#include "ui/Messages.h"

namespace masterdata {

namespace t = goodstexts;

bool GoodsCategories::IsSelfOrDescendant(int candidate, int key)
{
    // Key 0 stands for "no category" (a top-level parent or an unstored category), so nothing
    // counts as itself or below it.
    if (candidate == 0 || key == 0)
        return false;
    // Walk up from the candidate; the depth bound ends the walk in a table
    // that already holds a cycle.
    return m_db.ScalarInt(QStringLiteral("WITH RECURSIVE up(id, depth) AS (SELECT ?, 0 UNION "
                                         "SELECT 货品类别.父项目, up.depth + 1 FROM 货品类别 JOIN up ON 货品类别.类别ID = up.id "
                                         "WHERE up.depth < 10000 AND 货品类别.父项目 <> 0) "
                                         "SELECT EXISTS(SELECT 1 FROM up WHERE id = ?)"),
                          {candidate, key})
        != 0;
}

bool GoodsCategories::Save(int& key, const QString& name, int parentKey)
{
    const QString text = name.trimmed();
    if (text.isEmpty()) {
        m_messages.Show(t::EnterCategoryName);
        return false;
    }
    // A new category has no descendants yet, so only an edit is checked; moving category 2 under
    // its child 4 is refused here.
    if (key != 0 && IsSelfOrDescendant(parentKey, key)) {
        m_messages.Show(t::CategoryBadParent);
        return false;
    }
    bool ok;
    if (key == 0) {
        ok = m_db.ExecuteSql(QStringLiteral("INSERT INTO 货品类别 (货品类别, 父项目) VALUES (?, ?)"), {text, parentKey});
        if (ok)
            key = int(m_db.LastInsertId());
    } else {
        ok = m_db.ExecuteChanging(QStringLiteral("UPDATE 货品类别 SET 货品类别=?, 父项目=? WHERE 类别ID=?"),
                                  {text, parentKey, key});
    }
    if (!ok)
        m_messages.Show(t::WriteCategoryFailed);
    return ok;
}

bool GoodsCategories::Delete(int key)
{
    if (m_db.ScalarInt(QStringLiteral("SELECT EXISTS(SELECT 1 FROM 货品资料 WHERE 类别ID=?)"), {key}) != 0) {
        m_messages.Show(t::CategoryHasGoods);
        return false;
    }
    // The 类别ID<>? condition skips a row that names itself as its parent, so such a row does not
    // block its own deletion.
    if (m_db.ScalarInt(QStringLiteral("SELECT EXISTS(SELECT 1 FROM 货品类别 WHERE 父项目=? AND 类别ID<>?)"), {key, key})
        != 0) {
        m_messages.Show(t::CategoryHasChildren);
        return false;
    }
    const bool ok = m_db.ExecuteChanging(QStringLiteral("DELETE FROM 货品类别 WHERE 类别ID=?"), {key});
    if (!ok)
        m_messages.Show(t::DeleteCategoryFailed);
    return ok;
}

} // namespace masterdata
