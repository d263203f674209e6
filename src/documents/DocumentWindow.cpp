/*
 * Implements the shared document frame by building the top bar, body area and footer, and wiring
 * the buttons to the DocumentBrowser. The window serves as the browser's BrowseTarget: the browser
 * decides when to ask, save, step or close, and calls back here to count, locate and show
 * documents. Showing a document runs under a Loading guard so that control signals do not mark it
 * modified. Each show or save records the stored stamp, which later saves compare through the
 * subclass.
 */
#include "documents/DocumentWindow.h"

#include "data/Numbering.h"
#include "documents/DeletionLogWindow.h"
#include "documents/DocumentDeletion.h"
#include "documents/DocumentPositions.h"
#include "documents/DocumentStamp.h"
#include "documents/DocumentTexts.h"
#include "shell/MainMenu.h"
#include "shell/Permissions.h"
#include "shell/Session.h"
#include "ui/ComboFill.h"
#include "ui/Messages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace documents {

DocumentWindow::DocumentWindow(shell::Session& session, const data::DocumentKindInfo& kind, BrowseRules rules,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session), m_kind(kind), m_browser(*this, std::move(rules))
{
    // The window frees itself once closed, so callers must not keep its pointer after closing it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kind.caption);
    build();
}

void DocumentWindow::build()
{
    // Keeps IsLoading true while controls are created and filled, so nothing they emit reaches
    // SetModified.
    Loading loading(*this);
    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("标签_标题"));
    QFont f = m_heading->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    m_heading->setFont(f);
    m_heading->setAlignment(Qt::AlignCenter);
    // Hidden until SetHeading gives it text.
    m_heading->hide();

    // Object names let code find controls by name, as updateDeleteButton does for 按钮_刷新.
    m_previous = button(QStringLiteral("按钮_前单"), QStringLiteral("前单"));
    m_next = button(QStringLiteral("按钮_后单"), QStringLiteral("后单"));
    m_date = new QDateEdit(m_session.WorkDate, this);
    m_date->setObjectName(QStringLiteral("日期框"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("编辑框_单号"));
    // The number is only ever set by code: a new number, a loaded one, or the saved one.
    m_number->setReadOnly(true);
    // Wide enough for a full sample number, plus 16 pixels of margin.
    m_number->setMinimumWidth(m_number->fontMetrics().horizontalAdvance(QStringLiteral("JH20240101001")) + 16);
    m_topBar = new QHBoxLayout;
    m_topBar->addWidget(m_previous);
    m_topBar->addWidget(m_next);
    m_topBar->addStretch();
    m_topBar->addWidget(new QLabel(QStringLiteral("日期："), this));
    m_topBar->addWidget(m_date);
    m_topBar->addWidget(new QLabel(QStringLiteral("单号："), this));
    m_topBar->addWidget(m_number);

    m_body = new QVBoxLayout;

    m_operator = new QLabel(Texts::OperatorLabel + m_session.CurrentOperator, this);
    m_operator->setObjectName(QStringLiteral("标签_操作员"));
    m_salesperson = new QComboBox(this);
    m_salesperson->setObjectName(QStringLiteral("组合框_业务员"));
    m_remark = new QLineEdit(this);
    m_remark->setObjectName(QStringLiteral("编辑框_备注"));
    auto* foot = new QGridLayout;
    foot->addWidget(m_operator, 0, 0);
    m_salespersonLabel = new QLabel(QStringLiteral("业务员："), this);
    m_salespersonLabel->setBuddy(m_salesperson);
    foot->addWidget(m_salespersonLabel, 0, 1);
    foot->addWidget(m_salesperson, 0, 2);
    foot->addWidget(new QLabel(QStringLiteral("备注："), this), 1, 0);
    foot->addWidget(m_remark, 1, 1, 1, 3);
    foot->setColumnStretch(3, 1);

    m_ok = button(QStringLiteral("按钮_确定"), QStringLiteral("确定"));
    m_cancel = button(QStringLiteral("按钮_取消"), QStringLiteral("取消"));
    m_delete = button(QStringLiteral("按钮_删除单据"), Texts::DeleteButton);
    m_saveNew = button(QStringLiteral("按钮_保存并新增"), QStringLiteral("保存并新增"));
    m_deletionLog = button(QStringLiteral("按钮_删除记录"), Texts::DeletionLogButton);
    m_buttons = new QHBoxLayout;
    m_buttons->addWidget(m_delete);
    m_buttons->addWidget(m_deletionLog);
    m_buttons->addStretch();
    m_buttons->addWidget(m_saveNew);
    m_buttons->addWidget(m_ok);
    m_buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addLayout(m_topBar);
    // The body takes all spare height.
    layout->addLayout(m_body, 1);
    layout->addLayout(foot);
    layout->addLayout(m_buttons);

    ui::FillComboFromTable(m_session.Db(), QStringLiteral("员工资料"), m_salesperson);

    connect(m_previous, &QPushButton::clicked, this, [this] { Previous(); });
    connect(m_next, &QPushButton::clicked, this, [this] { Next(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteShown(); });
    connect(m_saveNew, &QPushButton::clicked, this, [this] { SaveAndNew(); });
    connect(m_deletionLog, &QPushButton::clicked, this, [this] {
        auto* log = new DeletionLogWindow(m_session.Db(), this);
        log->show();
    });
    // Called once the buttons exist, so the first state of delete, log and refresh matches a fresh
    // window.
    updateDeleteButton();
    // dateChanged also fires on setDate from code, which is why dateEdited checks IsLoading.
    connect(m_date, &QDateEdit::dateChanged, this, [this] { dateEdited(); });
    // activated fires only on a user's choice. The index becomes the session's default, which
    // SelectDefaultSalesperson reads for later documents.
    connect(m_salesperson, &QComboBox::activated, this, [this](int i) {
        SetModified();
        m_session.DefaultSalespersonIndex = i;
    });
    // textEdited, unlike textChanged, ignores setText from loading.
    connect(m_remark, &QLineEdit::textEdited, this, [this] { SetModified(); });
}

QPushButton* DocumentWindow::AddButton(const QString& objectName, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(objectName);
    // Inserted at the current index of 确定, so buttons added one after another keep their order,
    // all placed before 确定.
    m_buttons->insertWidget(m_buttons->indexOf(m_ok), b);
    return b;
}

QPushButton* DocumentWindow::AddTrailingButton(const QString& objectName, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(objectName);
    m_buttons->addWidget(b);
    return b;
}

void DocumentWindow::SetHeading(const QString& text)
{
    m_heading->setText(text);
    // Empty text hides the label again.
    m_heading->setVisible(!text.isEmpty());
}

void DocumentWindow::SetModified()
{
    if (!IsLoading())
        m_browser.SetModified();
}

QDate DocumentWindow::DocumentDate() const { return m_date->date(); }

void DocumentWindow::SetDocumentDate(const QDate& date)
{
    Loading loading(*this);
    m_date->setDate(date);
}

QString DocumentWindow::Number() const { return m_number->text(); }

void DocumentWindow::SetNumber(const QString& number) { m_number->setText(number); }

QString DocumentWindow::NewNumber(const QDate& date) const
{
    return data::NewDocumentNumberFor(m_session.Db(), m_kind.prefix, date);
}

void DocumentWindow::RenameSalesperson(const QString& objectName, const QString& label)
{
    m_salesperson->setObjectName(objectName);
    m_salespersonLabel->setText(label);
}

void DocumentWindow::SelectDefaultSalesperson()
{
    const int index = m_session.DefaultSalespersonIndex;
    // An index the box does not have clears the selection; a count of 3 with a default of 5 gives
    // -1.
    m_salesperson->setCurrentIndex(index < m_salesperson->count() ? index : -1);
}

void DocumentWindow::dateEdited()
{
    if (IsLoading())
        return;
    // A document takes the number of its new date, as a new one would.
    m_number->setText(NewNumber(m_date->date()));
    SetModified();
}

bool DocumentWindow::ShowStored(int position) { return ShowPosition(position); }

bool DocumentWindow::ShowNumber(const QString& number)
{
    const int position = DocumentPosition(m_session.Db(), m_kind.headerTable, number);
    // An unknown number gives -1 and returns false without loading anything.
    return position >= 0 && ShowPosition(position);
}

void DocumentWindow::StartNew() { ShowNew(); }

bool DocumentWindow::Save()
{
    // Cleared first so that a save refused before any SaveContext exists still leaves the flag
    // false.
    m_session.OperationOk = false;
    const QString stored = m_browser.IsNew() ? QString() : m_browser.StoredNumber();
    const std::optional<QString> number = saveDocument(m_number->text(), stored);
    if (!number)
        return false;
    {
        Loading loading(*this);
        m_number->setText(*number);
    }
    // Re-read after saving, so the next save of this window compares against what it just wrote.
    m_loadedStamp = StoredStamp(m_session.Db(), m_kind, *number);
    m_browser.Saved(*number);
    // A stored document now exists, so stepping back is offered.
    m_previous->setEnabled(true);
    updateDeleteButton();
    return true;
}

void DocumentWindow::updateDeleteButton()
{
    // Kinds that cannot be deleted show no button; a new document has nothing to delete.
    m_delete->setVisible(DeleterOf(m_kind.prefix) != nullptr);
    // isVisibleTo is used instead of isVisible because the window may not be shown yet.
    m_deletionLog->setVisible(m_delete->isVisibleTo(this));
    m_delete->setEnabled(!m_browser.IsNew() && !m_browser.StoredNumber().isEmpty());
    // 刷新 reloads a stored document; a new one has nothing to reload.
    if (auto* refresh = findChild<QPushButton*>(QStringLiteral("按钮_刷新")))
        refresh->setVisible(!m_browser.IsNew());
}

bool DocumentWindow::DeleteShown()
{
    // A new document, an empty number or a kind without a deleter is rejected before the
    // permission check.
    if (m_browser.IsNew() || m_browser.StoredNumber().isEmpty() || !DeleterOf(m_kind.prefix))
        return false;
    if (!shell::CheckPermissions(m_session, shell::CommandPermissions(m_kind.menuCommand)))
        return false;
    if (!DeleteStoredDocument(m_session, m_browser.StoredNumber()))
        return false;
    // The deleted document cannot stay on screen, so the window moves to a new one.
    ShowNew();
    return true;
}

// ---- BrowseTarget ----

ui::Answer DocumentWindow::Ask(const ui::Question& question) { return m_session.Messages().Choose(question); }

bool DocumentWindow::SaveShown() { return Save(); }

int DocumentWindow::StoredCount() { return DocumentCount(m_session.Db(), m_kind.headerTable); }

int DocumentWindow::PositionOf(const QString& number)
{
    return DocumentPosition(m_session.Db(), m_kind.headerTable, number);
}

QString DocumentWindow::numberAt(int position)
{
    const int shown = m_browser.Position();
    // The index shortcut is used only for a one-step move from a stored document. For shown
    // position 10, position 9 asks for the neighbour before it.
    if (!m_browser.IsNew() && !m_browser.StoredNumber().isEmpty() && (position == shown - 1 || position == shown + 1)) {
        const QString number =
            NeighbourNumber(m_session.Db(), m_kind.headerTable, m_browser.StoredNumber(), position < shown);
        if (!number.isEmpty())
            return number;
    }
    // Used when the neighbour lookup finds nothing, for example with a NULL date, and for any jump
    // that is not a single step.
    return DocumentNumberAt(m_session.Db(), m_kind.headerTable, position);
}

bool DocumentWindow::HasPosition(int position)
{
    const int shown = m_browser.Position();
    // The forward step is tested first through the neighbour, without counting the table.
    if (!m_browser.IsNew() && position == shown + 1
        && !NeighbourNumber(m_session.Db(), m_kind.headerTable, m_browser.StoredNumber(), false).isEmpty())
        return true;
    // For the shown position 4 with 5 stored documents and no neighbour, 5 < 5 is false, so there
    // is no next document.
    return position < StoredCount();
}

bool DocumentWindow::ShowPosition(int position)
{
    const QString number = numberAt(position);
    if (number.isEmpty())
        return false;
    {
        Loading loading(*this);
        // A failed load returns before the number, stamp or browser state change; the guard still
        // ends on scope exit.
        if (!loadDocument(number))
            return false;
        m_number->setText(number);
    }
    m_loadedStamp = StoredStamp(m_session.Db(), m_kind, number);
    m_browser.ShownStored(position, number);
    // Only the first position has nothing before it.
    m_previous->setEnabled(position > 0);
    updateDeleteButton();
    // The subclass hook runs last, after the browser and buttons reflect the new state.
    documentShown();
    return true;
}

void DocumentWindow::ShowNew()
{
    {
        // Without the guard, setDate would trigger dateEdited, renumbering the document and
        // marking it modified.
        Loading loading(*this);
        m_date->setDate(m_session.WorkDate);
        m_number->setText(NewNumber(m_session.WorkDate));
        clearDocument();
    }
    // An empty stamp tells the save rules there is nothing stored to compare.
    m_loadedStamp.clear();
    m_browser.ShownNew();
    // Nothing to step back to in an empty table.
    m_previous->setEnabled(AnyDocument(m_session.Db(), m_kind.headerTable));
    updateDeleteButton();
    documentShown();
}

void DocumentWindow::CloseWindow()
{
    // Lets closeEvent skip the browser's question, since the browser itself asked to close.
    m_closing = true;
    close();
}

void DocumentWindow::closeEvent(QCloseEvent* event)
{
    // A user close asks the browser, which may refuse (for example when an unsaved change is
    // kept); returning after ignore keeps the window open.
    if (!m_closing && !m_browser.CloseRequested()) {
        event->ignore();
        return;
    }
    // Reset so that a later user close is asked again.
    m_closing = false;
    event->accept();
}


bool ShowStoredIn(DocumentWindow* window, const QString& number)
{
    if (!window->ShowNumber(number)) {
        // A window never shown must be deleted here, because WA_DeleteOnClose only acts on close;
        // callers must drop the pointer when false.
        delete window;
        return false;
    }
    window->show();
    return true;
}

} // namespace documents
