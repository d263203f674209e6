/*
 * Declares the About dialog, which takes only an optional parent.
 */
#pragma once

#include <QDialog>

namespace shell {

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
};

} // namespace shell
