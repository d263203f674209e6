#include "shell/EscapeCloses.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace shell {

EscapeCloses::EscapeCloses(QWidget* mainWindow) : QObject(mainWindow), m_main(mainWindow)
{
    qApp->installEventFilter(this);
}

bool EscapeCloses::isChildWindow(const QWidget* w) const
{
    if (!w || w == m_main || !w->isWindow() || w->windowType() != Qt::Window)
        return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p == m_main)
            return true;
    return false;
}

bool EscapeCloses::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
        return false;
    // The press arrives here once per widget it passes; only its arrival at
    // the window itself means that no control wanted it.
    auto* window = static_cast<QWidget*>(watched);
    if (!isChildWindow(window) || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    window->close();
    return true;
}

} // namespace shell
