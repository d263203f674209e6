/*
 * Builds the program frame from the menu and toolbar tables and lets callers attach what each menu
 * item does. It also runs commands through permission checks and closes its child windows before
 * the books. Every menu action starts disabled. RegisterCommand stores an opener by item text,
 * enables the item, and re-evaluates every toolbar button, whose state depends only on whether its
 * command has an opener. A click, a toolbar press and RunCommand all go through the same
 * permission checks. Child windows opened through OpenChild stay parented here, so closing and
 * destroying the main window can reach them.
 */
#include "shell/MainWindow.h"

#include "data/Database.h"
#include "shell/AboutWindow.h"
#include "shell/EscapeCloses.h"
#include "shell/HelpGuide.h"
#include "shell/MainMenu.h"
#include "shell/Permissions.h"
#include "shell/ProductInfo.h"
#include "shell/ServerChoice.h"
#include "shell/Session.h"
#include "shell/Settings.h"
#include "shell/StatusBar.h"
#include "ui/Messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

namespace shell {

MainWindow::MainWindow(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(kProductName);
    // Every command is disabled from the start. The built-ins are registered last because
    // RegisterCommand ignores any text not yet in m_actions.
    resize(751, 491);
    buildMenus();
    buildToolbar();
    buildStatusBar();
    registerBuiltIns();
    new EscapeCloses(this);
}

// The child windows are deleted before the connection is closed, because deleting them can still
// use the database.
MainWindow::~MainWindow()
{
    // The business windows may still touch the books while they go.
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // findChildren returns a list made in advance, so deleting windows while looping does not
    // disturb the loop.
    for (QWidget* w : children)
        if (w->isWindow())
            delete w;
    m_session.Db().CloseDatabase();
}

// Actions are keyed by their text. If two entries shared a text, the later action would replace
// the earlier in m_actions and only it could be enabled.
void MainWindow::buildMenus()
{
    for (const MenuDefinition& definition : MainMenuTable()) {
        QMenu* menu = menuBar()->addMenu(definition.title);
        menu->setObjectName(QStringLiteral("主菜单_") + definition.title);
        for (const MenuEntry& entry : definition.entries) {
            if (entry.IsSeparator()) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(entry.text);
            action->setObjectName(QStringLiteral("菜单_") + entry.text);
            action->setEnabled(false);
            // The text is copied into the lambda so the connection does not depend on the table
            // entry.
            const QString text = entry.text;
            connect(action, &QAction::triggered, this, [this, text] { RunCommand(text); });
            m_actions[entry.text] = action;
        }
    }
}

// The lambda captures the row index, not the command. m_toolActions keeps the table order, which
// lets updateToolButtons pair action i with row i.
void MainWindow::buildToolbar()
{
    QToolBar* bar = addToolBar(QStringLiteral("工具条1"));
    bar->setObjectName(QStringLiteral("工具条1"));
    bar->setMovable(false);
    const auto& buttons = ToolbarTable();
    for (int i = 0; i < int(buttons.size()); ++i) {
        QAction* action = bar->addAction(buttons[i].text);
        action->setObjectName(QStringLiteral("工具_") + buttons[i].text);
        connect(action, &QAction::triggered, this, [this, i] { RunToolButton(i); });
        m_toolActions.push_back(action);
    }
    // No command is registered yet at this point, so every button starts disabled.
    updateToolButtons();
}

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("状态条1"));
    bar->setSizeGripEnabled(false);
    // There are eight panes. Panes 0, 2, 4 and 6 get a minimum width of 70 and panes 1, 3 and 5
    // get 120. Pane 7 takes the remaining width through stretch 1.
    for (int i = 0; i < 8; ++i) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QStringLiteral("状态条1_%1").arg(i));
        if (i == 7) {
            bar->addWidget(pane, 1);
        } else {
            pane->setMinimumWidth(i % 2 == 0 ? 70 : 120);
            bar->addWidget(pane);
        }
        m_panes.push_back(pane);
    }
    // The books label is set once, when the bar is built. Any path that does not parse as a server
    // address, such as a local file path, shows as local books.
    auto* books = new QLabel(BooksName(m_session.Db().Path()), bar);
    books->setObjectName(QStringLiteral("状态条1_帐套"));
    bar->addPermanentWidget(books);
    m_backgroundWork = new QLabel(bar);
    m_backgroundWork->setObjectName(QStringLiteral("状态条1_后台"));
    bar->addPermanentWidget(m_backgroundWork);
}

void MainWindow::ShowBackgroundWork(const QString& text) { m_backgroundWork->setText(text); }

// The three idle items get empty openers, so they are enabled but do nothing. 固定资产清单 only shows
// kNotAvailable.
void MainWindow::registerBuiltIns()
{
    RegisterCommand(QStringLiteral("退出"), [this] { close(); });
    RegisterCommand(QStringLiteral("固定资产清单"), [this] { m_session.Messages().Show(kNotAvailable); });
    for (const char* idle : {"租借", "收回", "加工应付表"})
        RegisterCommand(QString::fromUtf8(idle), [] {});
    RegisterCommand(QStringLiteral("使用说明"), [this] { OpenGuide(m_session); });
    RegisterCommand(QStringLiteral("关于"), [this] { OpenChild(new AboutWindow(this)); });
}

// An empty opener or a text with no menu item is ignored. Registering the same text again replaces
// its opener.
void MainWindow::RegisterCommand(const QString& itemText, std::function<void()> opener)
{
    auto it = m_actions.find(itemText);
    if (it == m_actions.end() || !opener)
        return;
    m_commands[itemText] = std::move(opener);
    it->second->setEnabled(true);
    updateToolButtons();
}

// A button is enabled exactly when its command has an opener. Its own permission is not consulted
// here; it is checked only when the button is pressed.
void MainWindow::updateToolButtons()
{
    const auto& buttons = ToolbarTable();
    for (size_t i = 0; i < m_toolActions.size(); ++i)
        m_toolActions[i]->setEnabled(m_commands.count(buttons[i].command) > 0);
}

// Reparenting with Qt::Window keeps the widget a separate top-level window, yet still a child
// here. That lets closeEvent and the destructor find it, and WA_DeleteOnClose frees it when the
// user closes it.
void MainWindow::OpenChild(QWidget* window)
{
    if (!window)
        return;
    window->setParent(this, window->windowFlags() | Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->raise();
    window->activateWindow();
}

// An unregistered item returns false without a message. A refused permission shows one message
// from the permission check.
bool MainWindow::RunCommand(const QString& itemText)
{
    auto it = m_commands.find(itemText);
    if (it == m_commands.end())
        return false;
    if (!CheckPermissions(m_session, CommandPermissions(itemText)))
        return false;
    // Copied: the command may register commands or close this window.
    const std::function<void()> run = it->second;
    run();
    return true;
}

// The order of checks matters. An out-of-range index or an unregistered command refuses silently,
// before any permission message could appear. Otherwise the button's own flag is checked and then
// the command's list.
bool MainWindow::RunToolButton(int index)
{
    const auto& buttons = ToolbarTable();
    if (index < 0 || index >= int(buttons.size()))
        return false;
    const ToolButtonEntry& b = buttons[index];
    if (!m_commands.count(b.command))
        return false;
    if (b.permission != 0 && !CheckPermission(m_session, b.permission))
        return false;
    return RunCommand(b.command);
}

QAction* MainWindow::CommandAction(const QString& itemText) const
{
    auto it = m_actions.find(itemText);
    return it == m_actions.end() ? nullptr : it->second;
}

// Panes are filled up to the shorter of the two lengths. Extra texts are dropped, and panes with
// no text keep their old contents.
void MainWindow::RefreshStatusBar()
{
    const QStringList texts = StatusBarTexts(m_session);
    for (int i = 0; i < int(m_panes.size()) && i < texts.size(); ++i)
        m_panes[i]->setText(texts[i]);
}

// An index outside 0..7 gives an empty string rather than failing.
QString MainWindow::StatusPaneText(int pane) const
{
    return pane >= 0 && pane < int(m_panes.size()) ? m_panes[pane]->text() : QString();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Each open window is asked to close first, so a document with unsaved
    // changes gets its "是否保存" question; one that stays open (a failed
    // save) keeps the program running.
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        if (w->isWindow() && w->isVisible() && !w->close()) {
            event->ignore();
            return;
        }
    }
    // Closed is emitted only once every visible child window has agreed to close.
    event->accept();
    emit Closed();
}

} // namespace shell
