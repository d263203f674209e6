#pragma once

#include <QMainWindow>

#include <functional>
#include <map>

class QAction;
class QLabel;

namespace shell {

class Session;

inline const QString kNotAvailable = QStringLiteral("暂无法使用！");

// The frame of the program: menu, toolbar and status bar. Every menu item
// of the system is present from the start; an item whose window has not been
// plugged in through RegisterCommand stays disabled. Permissions are checked
// here, before a command's opener runs.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(Session& session, QWidget* parent = nullptr);
    // Closes the windows opened from it, then the connection.
    ~MainWindow() override;

    Session& session() const { return m_session; }

    // Plugs in what a menu item does (opening its window, usually through
    // OpenChild) and enables the item and any toolbar button running it.
    void RegisterCommand(const QString& itemText, std::function<void()> opener);
    // The usual opener: a window class constructed as W(Session&, QWidget* parent).
    template <class W>
    void RegisterWindow(const QString& itemText)
    {
        RegisterCommand(itemText, [this] { OpenChild(new W(m_session, this)); });
    }
    // Shows a window as a non-modal child of the main window, deleted when closed.
    void OpenChild(QWidget* window);

    // Runs a menu item as a click does: permission checks, then its action.
    // False when refused, unknown or not plugged in.
    bool RunCommand(const QString& itemText);
    // Runs toolbar button index (0..7): its own check, then its command.
    bool RunToolButton(int index);

    QAction* CommandAction(const QString& itemText) const;
    void RefreshStatusBar();
    // Work running behind the windows (the check of the books after
    // start-up), named at the right of the status bar; empty when none.
    void ShowBackgroundWork(const QString& text);
    QString StatusPaneText(int pane) const;

signals:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    QLabel* m_backgroundWork = nullptr;
    void buildToolbar();
    void buildStatusBar();
    void registerBuiltIns();
    void updateToolButtons();

    Session& m_session;
    std::map<QString, QAction*> m_actions;
    std::map<QString, std::function<void()>> m_commands;
    std::vector<QAction*> m_toolActions;
    std::vector<QLabel*> m_panes;
};

} // namespace shell
