#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace ui {

enum class Icon { None, Information, Warning, Error, Question };

// Every message, question and input box of the system goes through this
// interface, so rules can report without knowing widgets and tests can
// script the answers and read what was shown.
class Messages {
public:
    virtual ~Messages() = default;
    // A message box with OK.
    virtual void Show(const QString& text, const QString& title = {}, Icon icon = Icon::None) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Ask(const QString& text, const QString& title = {}) = 0;
    // An input box for text; nullopt when cancelled.
    virtual std::optional<QString> InputText(const QString& prompt, const QString& title = {},
                                             const QString& initial = {}) = 0;
    // An input box for a whole number; nullopt when cancelled.
    virtual std::optional<int> InputNumber(const QString& prompt, const QString& title = {}, int initial = 0,
                                           int minimum = 0, int maximum = 999) = 0;
};

// Real message boxes over a parent window.
class WidgetMessages : public Messages {
public:
    explicit WidgetMessages(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    void Show(const QString& text, const QString& title, Icon icon) override;
    bool Ask(const QString& text, const QString& title) override;
    std::optional<QString> InputText(const QString& prompt, const QString& title, const QString& initial) override;
    std::optional<int> InputNumber(const QString& prompt, const QString& title, int initial, int minimum,
                                   int maximum) override;

private:
    QWidget* m_parent;
};

} // namespace ui
