#pragma once

#include <QString>
#include <QStringList>

namespace trade {

// The company block and print options of the sales forms (date/gongsi.xix,
// sections 公司信息 and 联单信息), with the defaults of a missing file.
struct CompanyPrintSettings {
    QString name;     // 公司名称
    QString address;  // 公司地址
    QString phone;    // 联系电话
    QString fax;      // 传真
    QString intro;    // 业务简介
    QStringList copyCaptions = {QStringLiteral("客户联"), QStringLiteral("存根联"), QString(), QString()};
    bool maker = true;      // 制单人: maker and payment method line
    bool deliverer = true;  // 送货人: deliverer and receiver
    bool seller = true;     // 销售商: the company block on copy 1
    bool showIntro = true;  // 简介
    bool collection = true; // 收款: the collection line on copy 2
};

CompanyPrintSettings LoadCompanyPrintSettings(const QString& path);

} // namespace trade
