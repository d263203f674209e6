#pragma once

#include "ui/Messages.h"

#include <QString>

class QWidget;

namespace ui {

// The title of a box that has none of its own.
inline const QString ProductName = QStringLiteral("Belvo进销存");

// Real message boxes, owned by the window being worked in (the parent only
// when no window of the program is active).
class WidgetMessages : public Messages {
public:
    explicit WidgetMessages(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    void Show(const QString& text, const QString& title, Icon icon) override;
    bool Ask(const QString& text, const QString& title) override;
    Answer Choose(const Question& q) override;
    std::optional<QString> InputText(const QString& prompt, const QString& title, const QString& initial) override;
    std::optional<int> InputNumber(const QString& prompt, const QString& title, int initial, int minimum,
                                   int maximum) override;

private:
    QWidget* m_parent;
};

} // namespace ui
