/*
 * Holds the fixed captions, titles and messages of the repair windows as shared QString constants,
 * plus a few helpers that build row-numbered messages by filling in placeholders.
 */
#pragma once

#include <QString>

// The texts of the repair shipment, return, pickup and label windows, in
// one place so the windows and the tests use the same constants.
namespace warehouse::repairs::Texts {

inline const QString ShipCaption = QStringLiteral("返修发货");
inline const QString ReturnCaption = QStringLiteral("返修回货");
inline const QString PickupCaption = QStringLiteral("客户取货");
inline const QString LabelCaption = QStringLiteral("收发货标签打印");

inline const QString CompleteTitle = QStringLiteral("补全资料");
inline const QString Notice = QStringLiteral("提示");
inline const QString ChooseCustomer = QStringLiteral("请选择客户！");
inline const QString ChooseSupplier = QStringLiteral("请选择供应商！");
inline const QString ChooseLogistics = QStringLiteral("请选择物流公司！");
inline const QString ChooseSalesperson = QStringLiteral("请选择业务员！");

// Shipment.
inline const QString WaybillMissing = QStringLiteral("发货单号码不能为空！");
inline const QString ShipmentReturned = QStringLiteral("该业务已经发生过收货，不能修改！");
inline const QString ShippedZero = QStringLiteral("返修数量不能为零！");
inline const QString WriteShipment = QStringLiteral("写返修发货单失败！");

// Return and pickup.
inline const QString SumMismatch = QStringLiteral("实收数量与合计值不相等！请重新调整");
inline const QString PickedUp = QStringLiteral("客户已经取货，不能修改！");
inline const QString WriteReturn = QStringLiteral("写返修回货单失败！");
inline const QString WritePickup = QStringLiteral("写客户取货单失败！");
inline const QString WriteReturnCounters = QStringLiteral("写返修发货未收货失败！");
inline const QString WritePickupCounters = QStringLiteral("写客户取货详单失败！");
// The subject is put in front of a fixed suffix, so Missing(ReceivedReturn) names that field as
// empty.
inline QString Missing(const QString& subject) { return subject + QStringLiteral("不能为空！"); }
inline QString NotANumber(const QString& subject) { return subject + QStringLiteral("不是有效的数字！"); }
// The row number fills %1, for example row 3 gives "第3行的数量不能为负数！".
inline QString RowNegative(int row) { return QStringLiteral("第%1行的数量不能为负数！").arg(row); }
inline QString RowOverDue(int row, const QString& settled, const QString& due)
{
    // The placeholders are filled in order: %1 with the row, %2 with `settled`, %3 with `due`.
    // RowOverDue(2, ReceivedReturn, DueReturn) gives "第2行的实收数量大于应收数量！".
    return QStringLiteral("第%1行的%2大于%3！").arg(row).arg(settled, due);
}
inline QString RowNotOpen(int row, const QString& shipment)
{
    // %1 is the row and %2 the shipment number.
    return QStringLiteral("第%1行的返修单%2不在可结算的返修单之中！").arg(row).arg(shipment);
}

// Grid and box captions of the two settlement windows.
inline const QString ShipDate = QStringLiteral("返修日期");
inline const QString ShipNumber = QStringLiteral("返修单单号");
inline const QString Remark = QStringLiteral("摘要");
// The return window uses these Due/Received/Tick/Auto captions, and the pickup window uses the
// *Pickup counterparts.
inline const QString DueReturn = QStringLiteral("应收数量");
inline const QString ReceivedReturn = QStringLiteral("实收数量");
inline const QString TickReturn = QStringLiteral("收货");
inline const QString DuePickup = QStringLiteral("应取数量");
inline const QString ReceivedPickup = QStringLiteral("实取数量");
inline const QString TickPickup = QStringLiteral("取货");
inline const QString AutoReturn = QStringLiteral("自动收货");
inline const QString AutoPickup = QStringLiteral("自动取货");
inline const QString ViewShipment = QStringLiteral("查看单据");

// Labels.
inline const QString ChooseReceiver = QStringLiteral("请选择供应商或客户！");
inline const QString NoReceiverShown = QStringLiteral("请在常用收货单位中勾选并点选一个收货单位！");
inline const QString SendTo = QStringLiteral("发至：");
inline const QString FrequentReceivers = QStringLiteral("常用收货单位");
inline const QString PrintFields = QStringLiteral("打印信息");

} // namespace warehouse::repairs::Texts
