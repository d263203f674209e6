#pragma once

#include <QDate>
#include <QString>

namespace data {
class Database;
}
namespace ui {
class Messages;
}

namespace shell {

// The goods settings of "选项.ini".
struct GoodsSettings {
    bool autoSort = true;           // 货品自动排序
    bool autoPurchasePrice = true;  // 进价自动修改
    bool allowNegativeStock = false; // 允许负库存: no question before a save takes stock below zero
};

// The run-wide values of one run of the program, passed explicitly to the
// windows and rules that need them.
class Session {
public:
    Session(data::Database& db, ui::Messages& messages) : m_db(db), m_messages(messages) {}

    data::Database& Db() const { return m_db; }
    ui::Messages& Messages() const { return m_messages; }

    QString RunDir;            // folder holding date/, bak/ and 选项.ini, with a trailing '/'
    QString CurrentOperator;   // the logged-in role (员工类别.员工类别)
    QDate WorkDate = QDate::currentDate();
    int DefaultSalespersonIndex = 0;
    int DefaultWarehouseIndex = 0;
    GoodsSettings Goods;
    bool OperationOk = false;  // success flag of the login and of every save

    QString DatabasePath() const { return RunDir + QStringLiteral("date/date.bdb"); }
    QString OptionsPath() const { return RunDir + QStringLiteral("选项.ini"); }
    QString CompanyPath() const { return RunDir + QStringLiteral("date/gongsi.xix"); }
    QString BackupDir() const { return RunDir + QStringLiteral("bak/"); }

private:
    data::Database& m_db;
    ui::Messages& m_messages;
};

} // namespace shell
