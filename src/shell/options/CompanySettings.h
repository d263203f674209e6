#pragma once

#include <QString>

#include <array>

namespace shell {

// The company and print settings of date/gongsi.xix, read by the options
// window and by the printing of sales deliveries.
struct CompanySettings {
    QString companyName;  // 公司信息
    QString manager;
    QString phone;
    QString address;
    QString introduction;
    QString fax;
    std::array<QString, 4> copyNames{QStringLiteral("客户联"), QStringLiteral("存根联"), QString(), QString()};
    bool printMaker = true;       // 联单信息 制单人
    bool printDeliverer = true;   // 送货人
    bool printSeller = true;      // 销售商
    bool printIntroduction = true; // 简介
    bool printCollection = true;  // 收款

    bool operator==(const CompanySettings&) const = default;
};

// A missing file or key gives the defaults above.
CompanySettings LoadCompanySettings(const QString& path);
bool SaveCompanySettings(const QString& path, const CompanySettings& settings);

} // namespace shell
