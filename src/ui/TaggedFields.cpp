/*
 * Finds a window's controls by the integer tag kept in a dynamic property and runs checks over
 * them. tagged collects matches tag by tag, so results come in ascending tag order and, within one
 * tag, in findChildren order. The check functions report only the first empty control through
 * Messages and move the focus to it.
 */
#include "ui/TaggedFields.h"

#include "ui/Messages.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

bool isTextBox(const QWidget* w)
{
    // Spin and date boxes count as text boxes because they derive from QAbstractSpinBox; combo
    // boxes never do.
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

bool isComboBox(const QWidget* w) { return qobject_cast<const QComboBox*>(w) != nullptr; }

QList<QWidget*> tagged(const QWidget* window, int firstTag, int count, bool (*kind)(const QWidget*))
{
    QList<QWidget*> result;
    if (!window || count <= 0)
        return result;
    // A QLineEdit inside a spin box or an editable combo is part of that
    // control; only the control itself can carry a tag.
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    // One pass over all children per tag, so the cost grows with count times the number of
    // children.
    for (int tag = firstTag; tag < firstTag + count; ++tag)
        for (QWidget* w : all)
            if (TagOf(w) == tag && kind(w))
                result << w;
    return result;
}

QString withoutPrefix(const QString& name, const QString& prefix)
{
    // Only a leading prefix is removed: "编辑框_Name" gives "Name", and a name without the prefix
    // stays whole.
    return name.startsWith(prefix) ? name.mid(prefix.size()) : name;
}

} // namespace

void SetTag(QWidget* control, int tag)
{
    if (control)
        control->setProperty(TagProperty, tag);
}

int TagOf(const QWidget* control)
{
    // A control whose tag property is unset or not a number reads as 0.
    return control ? control->property(TagProperty).toInt() : 0;
}

QList<QWidget*> TaggedTextBoxes(const QWidget* window, int firstTag, int count)
{
    return tagged(window, firstTag, count, isTextBox);
}

QList<QWidget*> TaggedComboBoxes(const QWidget* window, int firstTag, int count)
{
    return tagged(window, firstTag, count, isComboBox);
}

QString ControlText(const QWidget* control)
{
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(control))
        return e->toPlainText();
    if (auto* e = qobject_cast<const QTextEdit*>(control))
        return e->toPlainText();
    if (auto* e = qobject_cast<const QAbstractSpinBox*>(control))
        return e->text();
    if (auto* e = qobject_cast<const QComboBox*>(control))
        return e->currentText();
    return {};
}

bool CheckRequiredFields(int firstTag, int count, QWidget* window, Messages& messages)
{
    for (QWidget* w : TaggedTextBoxes(window, firstTag, count)) {
        // A box holding only spaces is not empty here.
        if (!ControlText(w).isEmpty())
            continue;
        messages.Show(withoutPrefix(w->objectName(), RequiredTexts::EditPrefix) + RequiredTexts::EmptySuffix,
                      RequiredTexts::Title);
        w->setFocus();
        return true;
    }
    return false;
}

bool CheckRequiredChoices(int firstTag, int count, QWidget* window, Messages& messages)
{
    for (QWidget* w : TaggedComboBoxes(window, firstTag, count)) {
        // The static_cast holds because TaggedComboBoxes returns only QComboBox objects; index -1
        // means nothing is selected.
        if (static_cast<QComboBox*>(w)->currentIndex() >= 0)
            continue;
        messages.Show(RequiredTexts::Choose + withoutPrefix(w->objectName(), RequiredTexts::ComboPrefix) +
                          RequiredTexts::ChooseSuffix,
                      RequiredTexts::Title);
        w->setFocus();
        return true;
    }
    return false;
}

void ClearTaggedFields(int firstTag, int count, QWidget* window)
{
    // Only text boxes are emptied; tagged combo boxes keep their items and selection.
    for (QWidget* w : TaggedTextBoxes(window, firstTag, count)) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
            e->clear();
        else if (auto* e = qobject_cast<QTextEdit*>(w))
            e->clear();
        else if (auto* e = qobject_cast<QAbstractSpinBox*>(w))
            e->clear();
    }
}

} // namespace ui
