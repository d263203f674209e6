/*
 * Rewires a handler combo so that choosing an entry only calls the given callback.
 */
#include "finance/money/HandlerComboWidget.h"

#include <QComboBox>
#include <QWidget>

namespace finance {

void KeepHandlerToDocument(QComboBox* handler, QWidget* window, const std::function<void()>& modified)
{
    // Dropping every activated connection to the window first keeps the frame's earlier handler
    // from also running.
    QObject::disconnect(handler, &QComboBox::activated, window, nullptr);
    QObject::connect(handler, &QComboBox::activated, window, [modified] { modified(); });
}

} // namespace finance
