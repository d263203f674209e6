#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace shell {
class Session;
}

namespace tools {

// "计算器": Enter in the display evaluates it, shows the result there (empty
// when it cannot be evaluated), appends "expression=result" to the history
// and leaves the caret behind the result to go on calculating. An
// expression longer than the calculator takes (a paste cut by the display)
// is refused with a message.
class CalculatorWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalculatorWindow(shell::Session& session, QWidget* parent = nullptr);

    QLineEdit* Display() const { return m_display; }
    QPlainTextEdit* History() const { return m_history; }

    void Calculate();

protected:
    void showEvent(QShowEvent* event) override;

private:
    shell::Session& m_session;
    QLineEdit* m_display;
    QPlainTextEdit* m_history;
};

} // namespace tools
