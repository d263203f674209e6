#pragma once

// Small books for the finance tests: the starting accounts 现金 (1) and
// 银行存款 (2), a sub-account of 现金, and a few categories below the
// starting roots 业务收入 (1), 业务支出 (2), 家庭收入 (3), 家庭支出 (4).

#include "TestBooks.h"
#include "data/Database.h"
#include "data/Money.h"
#include "finance/money/IncomeExpense.h"
#include "finance/money/MoneyTexts.h"

#include <QApplication>
#include <QString>
#include <QWidget>

namespace finance::fixture {

inline constexpr int Cash = 1;
inline constexpr int Bank = 2;

inline int AddAccount(data::Database& db, const QString& name, int parent = 0)
{
    db.ExecuteSql(QStringLiteral("insert into 现金银行 (帐户名称, 帐户类别, 从属于) values (?, '现金类', ?)"), {name, parent});
    return int(db.LastInsertId());
}

// Business categories counted in the profit of their month, as the category window proposes.
inline int AddCategory(data::Database& db, const QString& name, int parent, int type)
{
    db.ExecuteSql(QStringLiteral("insert into 收支类别 (收支名称, 父项目, 收支类别, 成本类别) values (?, ?, ?, ?)"),
                  {name, parent, type, type <= 2 ? 1 : 0});
    return int(db.LastInsertId());
}

inline double Balance(data::Database& db, int account)
{
    return db.ScalarDouble(QStringLiteral("select 存款余额 from 现金银行 where 帐户ID=?"), {account});
}

// Puts money into an account as a document would, so the books stay traceable.
inline void SetBalance(data::Database& db, int account, double balance)
{
    db.ExecuteSql(QStringLiteral("update 现金银行 set 存款余额=? where 帐户ID=?"), {balance, account});
}

inline MoneyLine Line(int row, const QString& category, const QString& amount, const QString& remark = {})
{
    MoneyLine l;
    l.row = row;
    l.category = category;
    l.amountText = amount;
    l.remark = remark;
    return l;
}

// A document of the books' work date into (or out of) `account`, total = the lines' sum unless given.
inline MoneyDocument Document(shell::Session& s, const MoneyDocumentKind& kind, int account,
                              std::vector<MoneyLine> lines, QString total = QStringLiteral("auto"))
{
    MoneyDocument d;
    d.date = s.WorkDate;
    d.number = kind.kind.prefix + s.WorkDate.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("001");
    d.handlerId = 1;
    d.method = 0;
    d.accountId = account;
    if (total == QStringLiteral("auto")) {
        double sum = 0;
        for (const MoneyLine& l : lines)
            sum += l.amountText.toDouble();
        total = money::MoneyText(sum);
    }
    d.totalText = total;
    d.lines = std::move(lines);
    return d;
}

inline qint64 Count(data::Database& db, const QString& sql, const QVariantList& params = {})
{
    return db.ScalarInt(sql, params);
}

// A control of a window by its object name; the test stops when it is missing.
template <class T>
T* Child(QWidget* window, const char* name)
{
    T* c = window->findChild<T*>(QString::fromUtf8(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// The window of class W shown last (one opened by another window).
template <class W>
W* ShownWindow()
{
    W* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<W*>(top); w && w->isVisible())
            found = w;
    return found;
}

} // namespace finance::fixture
