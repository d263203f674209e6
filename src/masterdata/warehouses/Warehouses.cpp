/*
 * Keeps the rules for saving and deleting warehouse records and reports each refusal or failure
 * through the message sink. Save checks the name against every other warehouse, then inserts or
 * updates. Delete refuses a warehouse that any stock document names or that still holds stock,
 * then removes its stock rows and the record in one transaction.
 */
#include "masterdata/warehouses/Warehouses.h"

#include "data/Bounds.h"
#include "data/Database.h"
#include "masterdata/warehouses/WarehouseTexts.h"
#include "ui/Messages.h"

namespace masterdata {

namespace t = warehousetexts;

bool Warehouses::NameTaken(const QString& name, int exceptKey)
{
    // Both sides are trimmed, so " 主仓 " and "主仓" collide; the record's own key is excluded.
    return m_db.ScalarInt(QStringLiteral("SELECT EXISTS(SELECT 1 FROM 仓库资料 WHERE trim(仓库名称)=? AND 仓库ID<>?)"),
                          {name.trimmed(), exceptKey})
        != 0;
}

bool Warehouses::Save(WarehouseRecord& w)
{
    // Stock sheets name their warehouse: two of one name could not be told apart.
    if (NameTaken(w.name, w.key)) {
        m_messages.Show(t::NameExists.arg(w.name.trimmed()));
        return false;
    }
    bool ok;
    if (w.key == 0) {
        ok = m_db.ExecuteSql(QStringLiteral("INSERT INTO 仓库资料 (仓库名称, 位置, 备注) VALUES (?, ?, ?)"),
                             {w.name, w.location, w.remark});
        // The new key is written back into w only after a successful insert.
        if (ok)
            w.key = int(m_db.LastInsertId());
    } else {
        ok = m_db.ExecuteChanging(QStringLiteral("UPDATE 仓库资料 SET 仓库名称=?, 位置=?, 备注=? WHERE 仓库ID=?"),
                                  {w.name, w.location, w.remark, w.key});
    }
    if (!ok)
        m_messages.Show(t::SaveFailed);
    return ok;
}

bool Warehouses::Delete(int key)
{
    // Every document that moves stock in or out of a warehouse names it.
    static const char* const uses[] = {
        "SELECT EXISTS(SELECT 1 FROM 采购单 WHERE 仓库ID=?1)",
        "SELECT EXISTS(SELECT 1 FROM 销售单 WHERE 仓库ID=?1)",
        "SELECT EXISTS(SELECT 1 FROM 领料单 WHERE 仓库ID=?1)",
        "SELECT EXISTS(SELECT 1 FROM 退料单 WHERE 仓库ID=?1)",
        "SELECT EXISTS(SELECT 1 FROM 调拨单 WHERE 调出仓库ID=?1 OR 调入仓库ID=?1)",
        "SELECT EXISTS(SELECT 1 FROM 加工领料单 WHERE 仓库ID=?1)",
        "SELECT EXISTS(SELECT 1 FROM 加工组装单 WHERE 仓库ID=?1)",
    };
    // The first document found stops the check; ?1 lets the transfer query bind the one key to
    // both columns.
    for (const char* sql : uses)
        if (m_db.ScalarInt(QString::fromUtf8(sql), {key}) != 0) {
            m_messages.Show(t::WarehouseUsed);
            return false;
        }
    // Stock within ZeroQuantity of zero counts as none; such rows are deleted with the warehouse
    // below.
    if (m_db.ScalarInt(QStringLiteral("SELECT EXISTS(SELECT 1 FROM 分仓库存 WHERE 仓库ID=? AND abs(库存量)>?)"),
                       {key, bounds::ZeroQuantity})
        != 0) {
        m_messages.Show(t::WarehouseHasStock);
        return false;
    }
    // Stock rows go first, then the record; if any step fails the transaction is not committed.
    data::Transaction tx(m_db);
    const bool ok = tx.Begun() && m_db.ExecuteSql(QStringLiteral("DELETE FROM 分仓库存 WHERE 仓库ID=?"), {key})
        && m_db.ExecuteChanging(QStringLiteral("DELETE FROM 仓库资料 WHERE 仓库ID=?"), {key}) && tx.Commit();
    if (!ok)
        m_messages.Show(t::DeleteFailed);
    return ok;
}

} // namespace masterdata
