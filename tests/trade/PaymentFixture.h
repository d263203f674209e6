/*
 * Helpers that set up books for the payment tests and read them back. Partners and bank
 * sub-accounts are inserted straight into their tables by SQL, returning the new row's ID. Goods
 * documents on account go through the real receipt and delivery save rules. An outsourced assembly
 * is written by hand, together with the supplier payable it implies. Readers fetch single balances
 * or open amounts as doubles, and Snapshot serialises the balances, open amounts, allocations and
 * payment headers so a test can compare the books before and after a save.
 */
#pragma once

// Books with partners, accounts and documents on account for the payment tests.

#include "TestBooks.h"
#include "data/Database.h"
#include "data/RecordSet.h"
#include "shell/Session.h"
#include "trade/PurchaseReceipt.h"
#include "trade/SalesDelivery.h"

#include <QStringList>

namespace payfix {

// Runs an insert and returns the ID from LastInsertId, narrowed to int, so the statement must be
// the last insert made on db.
inline int AddRow(data::Database& db, const QString& sql, const QVariantList& params)
{
    db.ExecuteSql(sql, params);
    return int(db.LastInsertId());
}

inline int AddSupplier(data::Database& db, const QString& name)
{
    return AddRow(db, QStringLiteral("insert into 供应商资料 (名称) values (?)"), {name});
}

inline int AddCustomer(data::Database& db, const QString& name)
{
    return AddRow(db, QStringLiteral("insert into 客户资料 (名称) values (?)"), {name});
}

// A sub-account of the starting bank account 银行存款 (帐户ID 2).
inline int AddSubAccount(data::Database& db, const QString& name)
{
    // The account category and the parent are fixed in the SQL, so only the name varies between
    // sub-accounts made here.
    return AddRow(db, QStringLiteral("insert into 现金银行 (帐户名称, 帐户类别, 从属于) values (?, '银行存款类', 2)"),
                  {name});
}

// A document of one service line (the starting goods "qt", no stock),
// saved by the goods document rules.
inline QString SaveDocument(shell::Session& s, bool receipt, int partner, double amount, int method = 0,
                            int account = 0)
{
    // The header takes the session's work date. Receipt and Delivery pass neither method nor
    // account, so both keep their default of 0.
    trade::DocumentHeader h;
    h.date = s.WorkDate;
    h.partnerId = partner;
    h.warehouseId = 1;
    h.salespersonId = 1;
    h.method = method;
    h.accountId = account;
    // A single line of quantity 1, so price and amount both equal the requested amount. goodsId 1
    // is set alongside the code.
    trade::GoodsLine l;
    l.row = 1;
    l.code = QStringLiteral("qt");
    l.goodsId = 1;
    l.unit = QStringLiteral("次");
    l.quantity = 1;
    l.price = amount;
    l.amount = amount;
    const bool ok = receipt ? trade::SavePurchaseReceipt(s, h, {l}) : trade::SaveSalesDelivery(s, h, {l});
    // The number is read back from h after the save. An empty QString tells the caller the save
    // was refused.
    return ok ? h.number : QString();
}

inline QString Receipt(shell::Session& s, int supplier, double amount) { return SaveDocument(s, true, supplier, amount); }
inline QString Delivery(shell::Session& s, int customer, double amount) { return SaveDocument(s, false, customer, amount); }

// An assembly by an outside processor with a fee still to pay, as the
// processing rules leave it.
inline QString Assembly(data::Database& db, int processor, const QString& number, double fee)
{
    // The assembly row gets 应付款 and 未付款 both equal to fee, with 加工方式 1 and a fixed date, so the
    // whole fee stands open.
    db.ExecuteSql(QStringLiteral("insert into 加工组装单 (单号, 日期, 加工方式, 加工商ID, 应付款, 未付款) "
                                 "values (?, '2024-05-01', 1, ?, ?, ?)"),
                  {number, processor, fee, fee});
    // The supplier's payable is raised by the same fee, keeping the partner balance in step with
    // the open amount of the new row.
    db.ExecuteSql(QStringLiteral("update 供应商资料 set 应付款=应付款+? where 供应商ID=?"), {fee, processor});
    return number;
}

// Reads one value as a double through ScalarDouble. Each getter below selects one column of one
// row by ID or document number.
inline double Num(data::Database& db, const QString& sql, const QVariantList& params)
{
    return db.ScalarDouble(sql, params);
}
inline double Payable(data::Database& db, int id)
{
    return Num(db, QStringLiteral("select 应付款 from 供应商资料 where 供应商ID=?"), {id});
}
inline double Prepaid(data::Database& db, int id)
{
    return Num(db, QStringLiteral("select 预付款 from 供应商资料 where 供应商ID=?"), {id});
}
inline double Receivable(data::Database& db, int id)
{
    return Num(db, QStringLiteral("select 应收款 from 客户资料 where 客户ID=?"), {id});
}
inline double Received(data::Database& db, int id)
{
    return Num(db, QStringLiteral("select 预收款 from 客户资料 where 客户ID=?"), {id});
}
inline double Balance(data::Database& db, int account)
{
    return Num(db, QStringLiteral("select 存款余额 from 现金银行 where 帐户ID=?"), {account});
}
inline double OpenOf(data::Database& db, const QString& table, const QString& column, const QString& number)
{
    // table and column are pasted into the SQL text by arg, so they must be literal names. Only
    // the document number is bound as a parameter.
    return Num(db, QStringLiteral("select %1 from %2 where 单号=?").arg(column, table), {number});
}

// Every balance, open amount and allocation, as text: two equal snapshots
// mean a save moved nothing.
inline QString Snapshot(data::Database& db)
{
    // Every query orders its rows, so two snapshots of unchanged books list rows in the same
    // order.
    const QStringList queries{
        QStringLiteral("select 供应商ID, 应付款, 预付款 from 供应商资料 order by 1"),
        QStringLiteral("select 客户ID, 应收款, 预收款 from 客户资料 order by 1"),
        QStringLiteral("select 帐户ID, 存款余额 from 现金银行 order by 1"),
        QStringLiteral("select 单号, 未付款, 封帐 from 采购单 order by 1"),
        QStringLiteral("select 单号, 未收款, 封帐 from 销售单 order by 1"),
        QStringLiteral("select 单号, 未付款, 封帐 from 加工组装单 order by 1"),
        QStringLiteral("select 单号, 单据单号, 应收付金额, 实收付金额, 摘要 from 收付款明细表 order by 1, 2"),
        QStringLiteral("select 单号, 日期, 供应商ID, 付款类型, 付款方式, 帐户ID, 员工ID, 金额, 备注 from 付款单 order by 1"),
        QStringLiteral("select 单号, 日期, 客户ID, 收款类型, 收付款方式, 帐户ID, 员工ID, 金额, 备注, 封帐 from 收款单 order by 1"),
        QStringLiteral("select 单号, 日期, 加工商ID, 付款方式, 帐户ID, 员工ID, 备注 from 加工付款单 order by 1"),
    };
    QStringList out;
    for (const QString& q : queries) {
        data::RecordSet rs(db);
        rs.OpenRecordSet(q);
        for (; !rs.IsEOF(); rs.MoveNext()) {
            QStringList cells;
            for (int c = 0; c < rs.FieldCount(); ++c) {
                const QVariant v = rs.Value(c);
                // Doubles print with two decimals, so for example 10 and 10.0000001 both give
                // 10.00 and float noise below a cent does not make snapshots differ. Other types
                // use toString.
                cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
            }
            // Cells are joined by |, and the rows of each query end with a -- line, so rows of
            // neighbouring tables cannot run together.
            out << cells.join(QLatin1Char('|'));
        }
        out << QStringLiteral("--");
    }
    return out.join(QLatin1Char('\n'));
}

} // namespace payfix
