#pragma once

#include "data/Period.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace data {
class Database;
}

namespace reports {

// Which books a partner report reads: customers with their deliveries and
// collections, or suppliers with their receipts and payments.
enum class PartnerSide { Sales, Purchase };

// One partner's figures of a period; an empty figure means no document.
struct PartnerSummaryRow {
    int partnerId = 0;
    QString name;
    std::optional<double> cash;     // deliveries / receipts paid at once (本期新增现款)
    std::optional<double> credit;   // on account (本期新增挂帐)
    std::optional<double> advance;  // advances (本期预收 / 本期预付)
    std::optional<double> settled;  // settlements (本期挂帐收款 / 本期挂帐付款)
    double balance = 0;             // the current 应收款 / 应付款, whatever the period
    double Business() const { return cash.value_or(0) + credit.value_or(0); } // 本期业务合计
};

// Every partner in the order they were entered, with or without documents
// in the period. Computed by queries alone: nothing is stored or replaced.
std::optional<std::vector<PartnerSummaryRow>> PartnerSummary(data::Database& db, PartnerSide side,
                                                             const data::Period& period);

// One document of a partner detail.
struct PartnerDetailRow {
    QDate date;
    QString type;   // 销售 / 采购, or the collection / payment type
    QString method; // 挂帐, 现金, 银行转帐
    double amount = 0;
};

// The partner's deliveries (receipts) of the period, then its collections
// (payments), each by date and number.
std::optional<std::vector<PartnerDetailRow>> PartnerDetail(data::Database& db, PartnerSide side, int partnerId,
                                                           const data::Period& period);

// The text of a delivery's (receipt's) 收款方式 / 付款方式 code.
QString DocumentMethodText(int code);

struct PartnerChoice {
    int id = 0;
    QString name;
};

// The customers or suppliers, in the order they were entered.
std::vector<PartnerChoice> Partners(data::Database& db, PartnerSide side);
// The current 应收款 of a customer or 应付款 of a supplier.
double PartnerBalance(data::Database& db, PartnerSide side, int partnerId);
// The date of the partner's first delivery (receipt) still open; nullopt
// when none is open.
std::optional<QDate> FirstOpenDocumentDate(data::Database& db, PartnerSide side, int partnerId);

// One goods line sold to (bought from) the partner.
struct GoodsDetailRow {
    QDate date;
    QString goods;
    QString unit;
    double quantity = 0;
    double price = 0;
    double amount = 0;
    QString remark;
};

// Every goods line of the partner's deliveries (receipts) in the period, by
// date, number and line.
std::optional<std::vector<GoodsDetailRow>> GoodsDetail(data::Database& db, PartnerSide side, int partnerId,
                                                       const data::Period& period);

} // namespace reports
