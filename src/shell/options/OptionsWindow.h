#pragma once

#include "shell/options/WorkOptions.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QFormLayout;

namespace shell {

class Session;

// "选项": the defaults of the work and the company and print settings.
class OptionsWindow : public QWidget {
    Q_OBJECT
public:
    // onSaved runs after a save so the main window can refresh its status bar.
    OptionsWindow(Session& session, QWidget* parent, std::function<void()> onSaved = {});

    // How the window asks for a role's password (a masked input box unless
    // replaced, e.g. by tests).
    void SetPasswordPrompt(PasswordPrompt prompt) { m_prompt = std::move(prompt); }
    bool IsModified() const { return m_modified; }

    void Save();
    void Cancel();

private:
    void load();
    QLineEdit* addLine(QFormLayout* form, const QString& name, const QString& label, bool marks);

    Session& m_session;
    std::function<void()> m_onSaved;
    PasswordPrompt m_prompt;
    bool m_modified = false;

    QComboBox* m_salesperson;
    QComboBox* m_warehouse;
    QComboBox* m_operator;
    QCheckBox* m_autoSort;
    QCheckBox* m_autoPrice;
    QCheckBox* m_negativeStock;
    QComboBox* m_costMethod;
    QLineEdit* m_company[6];
    QLineEdit* m_copies[4];
    QCheckBox* m_flags[5];
};

} // namespace shell
