/*
 * Shows the program's message boxes and input dialogs as real modal Qt windows. Every call first
 * picks the box's owner with ownerOf, then fills and titles the box, runs it with exec, and maps
 * the button pressed to the returned answer. ownerOf prefers a modal dialog that is already open,
 * then the active window, climbing from a tool or popup window up to the window it belongs to. The
 * parent passed to the constructor or SetParent is used only when neither exists. titleBox puts
 * ProductName on any box without a title and widens a box so that its whole title fits.
 */
#include "ui/WidgetMessages.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace ui {

namespace {

// A box belongs to the window being worked in: the one that asked. Owned
// by the main window instead, closing it would bring the main window up
// over the window the user was in.
QWidget* ownerOf(QWidget* fallback)
{
    // A dialog already open wins, so a box raised from inside it opens over that dialog rather
    // than behind it.
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // Null when no window of the program has focus; the fallback is then used.
    QWidget* active = QApplication::activeWindow();
    // A floating helper (the goods list) asks for its document window.
    while (active && (active->windowType() == Qt::Tool || active->windowType() == Qt::Popup) && active->parentWidget())
        active = active->parentWidget()->window();
    // A null fallback leaves the box without an owner, as a top-level window.
    return active ? active : fallback;
}

// A box without a title says whose it is; a narrow box is widened so its
// whole title shows.
void titleBox(QMessageBox& box, const QString& title)
{
    // The same text is used both for the title and for measuring the width below.
    const QString shown = title.isEmpty() ? ProductName : title;
    box.setWindowTitle(shown);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // Example: a title 200 pixels wide asks for a box at least 360 pixels wide. Without a grid
        // layout the box is left at its own width.
        const int width = box.fontMetrics().horizontalAdvance(shown) + 160;
        // A zero-height spacer in a new row spanning every column only raises the minimum width.
        // The layout owns the item from here on.
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
}

} // namespace

void WidgetMessages::Show(const QString& text, const QString& title, Icon icon)
{
    // The box lives on the stack; exec below blocks until it is closed.
    QMessageBox box(ownerOf(m_parent));
    box.setText(text);
    // Icon::None leaves the box without an icon.
    switch (icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.setButtonText(QMessageBox::Ok, QStringLiteral("确定"));
    titleBox(box, title);
    box.exec();
}

bool WidgetMessages::Ask(const QString& text, const QString& title)
{
    QMessageBox box(ownerOf(m_parent));
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setButtonText(QMessageBox::Yes, QStringLiteral("是"));
    box.setButtonText(QMessageBox::No, QStringLiteral("否"));
    titleBox(box, title);
    // Only Yes gives true; No, Esc and the close box all give false.
    return box.exec() == QMessageBox::Yes;
}

// The buttons are added by role rather than as standard buttons, and the answer comes from
// comparing the clicked button's pointer with each one.
Answer WidgetMessages::Choose(const Question& q)
{
    QMessageBox box(ownerOf(m_parent));
    box.setText(q.text);
    switch (q.icon) {
    case Icon::Information: box.setIcon(QMessageBox::Information); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::None: break;
    }
    // A button that the chosen set does not have stays null. In OkCancel the OK button is stored
    // as yes, so OK answers Answer::Yes.
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    switch (q.buttons) {
    case Buttons::YesNo:
        yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
        break;
    case Buttons::YesNoCancel:
        yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        break;
    case Buttons::OkCancel:
        yes = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        break;
    }
    // Yes picks yes, No picks no, and anything else picks cancel. The result can be null (No in an
    // OkCancel box, Cancel in a YesNo box); then no default is set.
    QPushButton* byDefault = q.defaultAnswer == Answer::Yes ? yes : q.defaultAnswer == Answer::No ? no : cancel;
    if (byDefault)
        box.setDefaultButton(byDefault);
    // Esc and the close box give the safe answer: cancel, or no.
    box.setEscapeButton(cancel ? cancel : no);
    titleBox(box, q.title);
    // exec's return value is not used with custom buttons; clickedButton tells which one ended the
    // box.
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    // The null check keeps a null clickedButton from matching a missing No button.
    if (no && box.clickedButton() == no)
        return Answer::No;
    // Anything else counts as Cancel when the box has Cancel, and as No otherwise.
    return cancel ? Answer::Cancel : Answer::No;
}

std::optional<QString> WidgetMessages::InputText(const QString& prompt, const QString& title, const QString& initial)
{
    bool ok = false;
    // An empty title gets ProductName, as in titleBox.
    const QString text = QInputDialog::getText(ownerOf(m_parent), title.isEmpty() ? ProductName : title, prompt, QLineEdit::Normal, initial, &ok);
    // Cancel gives nullopt. Accepting an empty field returns an empty string, which the caller can
    // tell apart from cancelling.
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<int> WidgetMessages::InputNumber(const QString& prompt, const QString& title, int initial, int minimum,
                                               int maximum)
{
    bool ok = false;
    // getInt keeps the value within minimum and maximum, with arrow steps of 1.
    const int value = QInputDialog::getInt(ownerOf(m_parent), title.isEmpty() ? ProductName : title, prompt, initial, minimum, maximum, 1, &ok);
    // Cancel gives nullopt, never the initial value.
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace ui
