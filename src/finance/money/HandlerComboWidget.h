#pragma once

#include <QString>

class QComboBox;

namespace finance {

// The footer's salesperson box of a document window is the handler of a
// finance document: it takes the document's control name and label.
void UseAsHandlerCombo(QComboBox* combo, const QString& objectName, const QString& label);

} // namespace finance
