/*
 * Evaluates the expression typed on the one-line display when Return is pressed, replaces it with
 * the result text and appends both to a read-only history. An expression longer than
 * texts::MaxExpressionLength is refused with a message instead of being evaluated.
 */
#include "tools/CalculatorWindow.h"

#include "shell/Session.h"
#include "tools/Expression.h"
#include "tools/ToolsTexts.h"
#include "ui/Messages.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tools {

CalculatorWindow::CalculatorWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts::CalculatorCaption);
    auto* group = new QGroupBox(texts::CalculatorGroup, this);
    m_display = new QLineEdit(group);
    m_display->setObjectName(QStringLiteral("编辑框_显示屏"));
    m_display->setAlignment(Qt::AlignRight);
    // One character more than an expression may have: a longer paste is cut
    // there, and the cut text is refused with a word instead of being
    // calculated as if it were whole.
    m_display->setMaxLength(texts::MaxExpressionLength + 1);
    QFont big = m_display->font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    m_display->setFont(big);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_display);
    m_history = new QPlainTextEdit(this);
    m_history->setObjectName(QStringLiteral("编辑框_显示历史"));
    m_history->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_history, 1);
    resize(320, 300);
    connect(m_display, &QLineEdit::returnPressed, this, &CalculatorWindow::Calculate);
}

void CalculatorWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus goes to the display each time the window is shown, so typing can start at once.
    m_display->setFocus();
}

void CalculatorWindow::Calculate()
{
    const QString expression = m_display->text();
    // Return on an empty display does nothing, and nothing is added to the history.
    if (expression.isEmpty())
        return;
    // A paste cut by the edit's length limit is one character over the bound and is refused here.
    if (expression.size() > texts::MaxExpressionLength) {
        m_session.Messages().Show(texts::ExpressionTooLong());
        return;
    }
    const QString result = EvaluateToText(expression);
    m_display->setText(result);
    m_history->moveCursor(QTextCursor::End);
    // The history cursor is moved to the end first, because a click in the history can move it; an
    // expression "2*3" whose result text is "6" adds the line "2*3=6".
    m_history->insertPlainText(expression + QLatin1Char('=') + result + QLatin1Char('\n'));
    m_history->moveCursor(QTextCursor::End);
    // The cursor ends after the result, so further typing continues from it.
    m_display->setCursorPosition(int(result.size()));
}

} // namespace tools
