/*
 * Keeps 物流公司 rows as eight texts in LogisticsColumns order, so the window's boxes, the saved
 * values and the loaded texts line up by index.
 */
#include "masterdata/partners/LogisticsCompanies.h"

#include "data/RecordSet.h"
#include "masterdata/KeyedRecords.h"
#include "masterdata/partners/PartnerTexts.h"
#include "ui/Messages.h"
#include "ui/TaggedFields.h"

namespace masterdata {

namespace T = PartnerTexts;

QStringList LogisticsColumns()
{
    return {QStringLiteral("名称"),  QStringLiteral("站点1"), QStringLiteral("电话1"), QStringLiteral("地址1"),
            QStringLiteral("站点2"), QStringLiteral("电话2"), QStringLiteral("地址2"), QStringLiteral("备注")};
}

int SaveLogisticsCompany(data::Database& db, ui::Messages& messages, int key, const QStringList& texts)
{
    const QStringList columns = LogisticsColumns();
    // Only an empty name is refused; a name made of blanks passes.
    if (texts.value(0).isEmpty()) {
        messages.Show(T::NameEmpty, ui::RequiredTexts::Title);
        return 0;
    }
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i)
        values << texts.value(i);
    const int saved = SaveByKey(db, QStringLiteral("物流公司"), QStringLiteral("物流ID"), key, columns, values);
    if (saved == 0)
        messages.Show(T::LogisticsSaveFailed);
    return saved;
}

QStringList LoadLogisticsCompany(data::Database& db, int key)
{
    data::RecordSet rs(db);
    if (!rs.OpenRecordSet(QStringLiteral("select * from 物流公司 where 物流ID=?"), data::RecordSet::Sql, {key})
        || rs.RecordCount() < 1)
        return {};
    QStringList texts;
    for (const QString& c : LogisticsColumns())
        texts << rs.GetText(c);
    return texts;
}

bool DeleteLogisticsCompany(data::Database& db, ui::Messages& messages, int key)
{
    // No referencing documents are checked before the row is deleted.
    return DeleteByKey(db, messages, QStringLiteral("物流公司"), QStringLiteral("物流ID"), key, T::DeleteFailed);
}

} // namespace masterdata
