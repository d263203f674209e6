#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace ui {

class Messages;

// Controls are addressed in groups by a small number held in their dynamic
// property "tag" (int): required-field checks, clearing, reading a row of boxes.
inline constexpr char TagProperty[] = "tag";

// Texts of the required-input messages.
namespace RequiredTexts {
inline const QString Title = QStringLiteral("补全资料");
inline const QString EditPrefix = QStringLiteral("编辑框_");
inline const QString ComboPrefix = QStringLiteral("组合框_");
inline const QString EmptySuffix = QStringLiteral("不能为空！");
inline const QString Choose = QStringLiteral("请选择");
inline const QString ChooseSuffix = QStringLiteral("！");
} // namespace RequiredTexts

void SetTag(QWidget* control, int tag);
int TagOf(const QWidget* control); // 0 when the control has no tag

// The text boxes (line edits, plain and rich text edits, spin and date boxes)
// of `window` tagged firstTag .. firstTag+count-1, by tag and then in the
// order they were created. Combo boxes are not text boxes here.
QList<QWidget*> TaggedTextBoxes(const QWidget* window, int firstTag, int count);
// The combo boxes tagged firstTag .. firstTag+count-1, in the same order.
QList<QWidget*> TaggedComboBoxes(const QWidget* window, int firstTag, int count);

// The text of a text box or combo box (its current text); empty for others.
QString ControlText(const QWidget* control);

// The first tagged text box whose text is empty is reported as its name
// without "编辑框_" + "不能为空！" (title "补全资料") and gets the focus;
// true when one was reported.
bool CheckRequiredFields(int firstTag, int count, QWidget* window, Messages& messages);
// The first tagged combo box with no selected item is reported as "请选择" +
// its name without "组合框_" + "！" (title "补全资料") and gets the focus;
// true when one was reported.
bool CheckRequiredChoices(int firstTag, int count, QWidget* window, Messages& messages);
// Empties the tagged text boxes.
void ClearTaggedFields(int firstTag, int count, QWidget* window);

} // namespace ui
