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

// The longest text a setting keeps: a company name or an address, never a
// pasted file (a box would cut that silently).
inline constexpr int kMaxSettingText = 500;
// The message refusing a text beyond kMaxSettingText, naming it; empty when
// every text fits.
QString CompanySettingsTooLong(const CompanySettings& settings);

// A missing file or key gives the defaults above.
CompanySettings LoadCompanySettings(const QString& path);
bool SaveCompanySettings(const QString& path, const CompanySettings& settings);

} // namespace shell
