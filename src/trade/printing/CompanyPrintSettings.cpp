/*
 * Reads the company block and the print switches of the sales forms from an ini file into a
 * CompanyPrintSettings, after the path is resolved by shell::IniFile::ResolvePath.
 */
#include "trade/printing/CompanyPrintSettings.h"

#include "shell/IniFile.h"
#include "shell/Settings.h"

namespace trade {

CompanyPrintSettings LoadCompanyPrintSettings(const QString& path)
{
    const shell::IniFile ini(shell::IniFile::ResolvePath(path));
    const QString company = QStringLiteral("公司信息");
    const QString copies = QStringLiteral("联单信息");
    const QString yes = QStringLiteral("真");
    CompanyPrintSettings s;
    s.name = ini.Value(company, QStringLiteral("公司名称"));
    s.address = ini.Value(company, QStringLiteral("公司地址"));
    s.phone = ini.Value(company, QStringLiteral("联系电话"));
    s.fax = ini.Value(company, QStringLiteral("传真"));
    s.intro = ini.Value(company, QStringLiteral("业务简介"));
    for (int k = 0; k < 4; ++k) {
        const QString key = QStringLiteral("第%1联").arg(k + 1);
        // The struct's own caption is passed as the default, so an absent key keeps 客户联 and 存根联
        // for copies 1 and 2 and leaves copies 3 and 4 empty.
        s.copyCaptions[k] = ini.Value(copies, key, s.copyCaptions[k]);
    }
    // Each switch is given 真 as its default, so an absent key leaves that part printed;
    // shell::IsYes decides what a written value means.
    s.maker = shell::IsYes(ini.Value(copies, QStringLiteral("制单人"), yes));
    s.deliverer = shell::IsYes(ini.Value(copies, QStringLiteral("送货人"), yes));
    s.seller = shell::IsYes(ini.Value(copies, QStringLiteral("销售商"), yes));
    s.showIntro = shell::IsYes(ini.Value(copies, QStringLiteral("简介"), yes));
    s.collection = shell::IsYes(ini.Value(copies, QStringLiteral("收款"), yes));
    return s;
}

} // namespace trade
