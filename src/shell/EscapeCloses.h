#pragma once

#include <QObject>

class QWidget;

namespace shell {

// Esc closes the child window it was pressed in, as its close box does (so a
// window with unsaved changes asks its question first). Installed once on the
// application for every window under `mainWindow`: a key reaches the window
// only when no control in it took the key first, so a cell being edited, an
// open drop-down list or a popup still gets its own Esc. Dialogs keep theirs.
class EscapeCloses : public QObject {
    Q_OBJECT
public:
    explicit EscapeCloses(QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isChildWindow(const QWidget* w) const;

    QWidget* m_main;
};

} // namespace shell
