// A settings file (选项.ini, gongsi.xix) as found beside the books: read
// and a key changed (writing it back would time the disk, not the reader).

#include "FuzzFile.h"
#include "shell/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzFile(data, size, ".ini");
    shell::IniFile ini(path);
    ini.Value(QStringLiteral("默认"), QStringLiteral("业务员"), QStringLiteral("0"));
    ini.Contains(QStringLiteral("公司信息"), QStringLiteral("公司名称"));
    ini.SetValue(QStringLiteral("默认"), QStringLiteral("仓库"), QStringLiteral("1"));
    ini.SetValue(QStringLiteral("新节"), QStringLiteral("键"), QStringLiteral("值"));
    return 0;
}
