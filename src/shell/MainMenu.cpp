/*
 * Holds the fixed layout of the main menu and the toolbar, with the permission flags each command
 * checks. Both tables are built on their first use and live until the program ends. The main
 * window makes one action per entry from MainMenuTable, keyed by the entry's text, and one toolbar
 * action per row of ToolbarTable, kept in table order. CommandPermissions looks a command's flags
 * up by that same text when the command runs.
 */
#include "shell/MainMenu.h"

#include "shell/Permissions.h"

namespace shell {

namespace {

// A separator is an entry with empty text and no permissions; IsSeparator tests only the empty
// text.
MenuEntry sep() { return {}; }
// The text is decoded as UTF-8 so the Chinese source literals become the right QString; an entry
// given no list checks no permission.
MenuEntry cmd(const char* text, std::vector<int> perms = {}) { return {QString::fromUtf8(text), std::move(perms)}; }

} // namespace

const std::vector<MenuDefinition>& MainMenuTable()
{
    // The static table is built once, on the first call. Each entry's permission list is checked
    // in the order written, so for 员工类别 a role lacking PermBooks is refused before PermMasterData
    // is read.
    static const std::vector<MenuDefinition> table = {
        {QStringLiteral("帐务"),
         {cmd("备份", {PermSales}), cmd("恢复", {PermBooks}), sep(), cmd("选项", {PermBooks}), sep(),
          cmd("校验与升级", {PermBooks}), cmd("启用新帐", {PermBooks}), sep(), cmd("退出")}},
        {QStringLiteral("资料"),
         {cmd("客户资料", {PermMasterData}), cmd("供应商资料", {PermMasterData}), cmd("物流公司资料", {PermMasterData}),
          cmd("地区资料", {PermMasterData}), sep(), cmd("货品类别", {PermMasterData}),
          cmd("货品资料", {PermMasterData}), sep(), cmd("仓库资料", {PermMasterData}),
          cmd("分仓库存", {PermWarehouse}), sep(), cmd("员工类别", {PermBooks, PermMasterData}),
          cmd("员工资料", {PermMasterData}), sep(), cmd("现金银行", {PermMasterData}),
          cmd("收付款方式", {PermMasterData}), cmd("收入支出类别", {PermMasterData})}},
        {QStringLiteral("工具"),
         {cmd("计算器"), cmd("事务管理"), cmd("出勤记录", {PermFinance}), cmd("打印返修标签")}},
        {QStringLiteral("业务"),
         {cmd("采购入库", {PermPurchase}), cmd("采购付款", {PermPurchase}), sep(), cmd("销售出库", {PermSales}),
          cmd("销售收款", {PermSales}), cmd("报价系统", {PermSales}), sep(), cmd("加工领料", {PermWarehouse}),
          cmd("加工组装", {PermWarehouse}), cmd("加工付款", {PermWarehouse}), sep(), cmd("其它收入", {PermCash}),
          cmd("费用开支", {PermCash}), cmd("银行存取款", {PermCash}), sep(), cmd("业务查找", {PermSales})}},
        {QStringLiteral("仓库管理"),
         {cmd("领料", {PermWarehouse}), cmd("退料", {PermWarehouse}), cmd("仓库调拨", {PermWarehouse}),
          cmd("月末盘点", {PermWarehouse}), sep(), cmd("返修发货", {PermPurchase}), cmd("返修回货", {PermPurchase}),
          cmd("客户取货", {PermPurchase}), sep(), cmd("租借"), cmd("收回")}},
        {QStringLiteral("财务"),
         {cmd("每日对帐", {PermFinance}), sep(), cmd("工资算法", {PermFinance}), cmd("工资表", {PermFinance}), sep(),
          cmd("库存商品", {PermFinance}), cmd("固定资产清单")}},
        {QStringLiteral("报表"),
         {cmd("利润表", {PermFinance}), sep(), cmd("购销货品详单", {PermReports}),
          cmd("采购业务报表", {PermPurchase, PermReports}), cmd("销售业务报表", {PermReports}),
          cmd("加工领料表", {PermReports}), cmd("加工应付表")}},
        {QStringLiteral("帮助"), {cmd("使用说明"), cmd("关于")}},
    };
    return table;
}

// A button's permission is checked before its command's own list. For example, 存取款 checks
// PermFinance, then 银行存取款 checks PermCash. 采购 checks PermPurchase and then checks it again through
// 采购入库. A 0 adds no check of the button's own.
const std::vector<ToolButtonEntry>& ToolbarTable()
{
    // Each command text here must match a menu entry's text exactly, because a button is enabled
    // only while that command is registered.
    static const std::vector<ToolButtonEntry> table = {
        {QStringLiteral("采购"), PermPurchase, QStringLiteral("采购入库")},
        {QStringLiteral("销售"), PermSales, QStringLiteral("销售出库")},
        {QStringLiteral("收入"), PermCash, QStringLiteral("其它收入")},
        {QStringLiteral("支出"), PermCash, QStringLiteral("费用开支")},
        {QStringLiteral("存取款"), PermFinance, QStringLiteral("银行存取款")},
        {QStringLiteral("日对帐"), PermFinance, QStringLiteral("每日对帐")},
        {QStringLiteral("计算器"), 0, QStringLiteral("计算器")},
        {QStringLiteral("事务"), 0, QStringLiteral("事务管理")},
    };
    return table;
}

// A linear search over every menu and entry, in table order; the first entry whose text matches
// wins.
std::vector<int> CommandPermissions(const QString& command)
{
    for (const MenuDefinition& menu : MainMenuTable())
        for (const MenuEntry& e : menu.entries)
            if (e.text == command)
                return e.permissions;
    // An unknown command needs no permission here. An empty command matches the first separator
    // and also gets an empty list.
    return {};
}

} // namespace shell
