/*
 * Reads the 选项.ini values that start-up needs into the session, with helpers for the file's yes/no
 * and number formats. Missing keys fall back to the defaults passed to IniFile::Value.
 */
#include "shell/Settings.h"

#include "shell/IniFile.h"
#include "shell/Session.h"

namespace shell {

// Only the exact text "真" means yes. Empty text, "假" or anything else means no.
bool IsYes(const QString& text) { return text == QStringLiteral("真"); }

QString YesNoText(bool value) { return value ? QStringLiteral("真") : QStringLiteral("假"); }

// Spaces are trimmed first, so " 3 " reads 3, while "abc" and "" give the fallback.
int ReadNumber(const QString& text, int fallback)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : fallback;
}

QString ReadDefaultOperator(const Session& session)
{
    const IniFile ini(session.OptionsPath());
    return ini.Value(OptionKeys::Section, OptionKeys::Operator, OptionKeys::DefaultOperator);
}

void LoadWorkSettings(Session& session)
{
    const IniFile ini(session.OptionsPath());
    const QString& s = OptionKeys::Section;
    // Each default is given as stored text and parsed the same way as a stored value. A missing
    // key therefore gives 0, 0, yes, yes and no.
    session.DefaultSalespersonIndex = ReadNumber(ini.Value(s, OptionKeys::Salesperson, QStringLiteral("0")));
    session.DefaultWarehouseIndex = ReadNumber(ini.Value(s, OptionKeys::Warehouse, QStringLiteral("0")));
    session.Goods.autoSort = IsYes(ini.Value(s, OptionKeys::AutoSort, YesNoText(true)));
    session.Goods.autoPurchasePrice = IsYes(ini.Value(s, OptionKeys::AutoPurchasePrice, YesNoText(true)));
    session.Goods.allowNegativeStock = IsYes(ini.Value(s, OptionKeys::AllowNegativeStock, YesNoText(false)));
}

} // namespace shell
