/*
 * Reads, length-checks and writes the company information and print-copy settings of an INI file.
 * Two tables pair each key with a pointer to a CompanySettings member, so load, check and save
 * walk the same keys, and a field added to a table is handled by all three; the four copy names
 * use generated keys.
 */
#include "shell/options/CompanySettings.h"

#include "shell/IniFile.h"
#include "shell/Settings.h"
#include "shell/options/WorkOptions.h"

namespace shell {

namespace {

const QString kCompany = QStringLiteral("公司信息");
const QString kPrint = QStringLiteral("联单信息");

struct TextKey {
    const char* key;
    QString CompanySettings::*field;
};
// Keys are UTF-8 literals, turned into QString at each use.
const TextKey kCompanyKeys[] = {
    {"公司名称", &CompanySettings::companyName}, {"负责人", &CompanySettings::manager},
    {"联系电话", &CompanySettings::phone},       {"公司地址", &CompanySettings::address},
    {"业务简介", &CompanySettings::introduction}, {"传真", &CompanySettings::fax},
};
struct FlagKey {
    const char* key;
    bool CompanySettings::*field;
};
const FlagKey kPrintFlags[] = {
    {"制单人", &CompanySettings::printMaker},   {"送货人", &CompanySettings::printDeliverer},
    {"销售商", &CompanySettings::printSeller},  {"简介", &CompanySettings::printIntroduction},
    {"收款", &CompanySettings::printCollection},
};

// Keys count from 1: index 0 gives 第1联, index 3 gives 第4联.
QString copyKey(int i) { return QStringLiteral("第%1联").arg(i + 1); }

} // namespace

CompanySettings LoadCompanySettings(const QString& path)
{
    const IniFile ini(path);
    CompanySettings s;
    for (const TextKey& k : kCompanyKeys)
        s.*k.field = ini.Value(kCompany, QString::fromUtf8(k.key), s.*k.field);
    for (int i = 0; i < 4; ++i)
        s.copyNames[i] = ini.Value(kPrint, copyKey(i), s.copyNames[i]);
    for (const FlagKey& k : kPrintFlags)
        s.*k.field = IsYes(ini.Value(kPrint, QString::fromUtf8(k.key), YesNoText(s.*k.field)));
    return s;
}

QString CompanySettingsTooLong(const CompanySettings& settings)
{
    const auto tooLong = [](const QString& field, const QString& text) {
        // Returns the first over-long field's message, naming the key, the limit and the actual
        // length; print flags are not checked, and an empty result means all fit.
        return text.size() > kMaxSettingText ? OptionTexts::TextTooLong.arg(field).arg(kMaxSettingText).arg(text.size())
                                             : QString();
    };
    for (const TextKey& k : kCompanyKeys)
        if (QString why = tooLong(QString::fromUtf8(k.key), settings.*k.field); !why.isEmpty())
            return why;
    for (int i = 0; i < 4; ++i)
        if (QString why = tooLong(copyKey(i), settings.copyNames[i]); !why.isEmpty())
            return why;
    return {};
}

bool SaveCompanySettings(const QString& path, const CompanySettings& settings)
{
    IniFile ini(path);
    for (const TextKey& k : kCompanyKeys)
        ini.SetValue(kCompany, QString::fromUtf8(k.key), settings.*k.field);
    for (int i = 0; i < 4; ++i)
        ini.SetValue(kPrint, copyKey(i), settings.copyNames[i]);
    for (const FlagKey& k : kPrintFlags)
        ini.SetValue(kPrint, QString::fromUtf8(k.key), YesNoText(settings.*k.field));
    return ini.Save();
}

} // namespace shell
