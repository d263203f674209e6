#include "finance/money/HandlerComboWidget.h"

#include <QComboBox>
#include <QLabel>

namespace finance {

void UseAsHandlerCombo(QComboBox* combo, const QString& objectName, const QString& label)
{
    combo->setObjectName(objectName);
    if (!combo->parentWidget())
        return;
    for (QLabel* l : combo->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->text() == QStringLiteral("业务员：")) {
            l->setText(label);
            l->setBuddy(combo);
        }
}

} // namespace finance
