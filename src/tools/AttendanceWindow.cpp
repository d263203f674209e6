/*
 * Shows the absence register as a list above a two-tab area whose 记录 page edits one absence.
 * m_selected holds the chosen list row, and m_modified whether the form was edited since it was
 * last filled or saved. OnRowChosen fills the form and clears the flag; OnSave stores through
 * SaveAbsence only when the flag is set; Refill reloads the list from LoadAbsences. Signal
 * blockers keep selections made in code from refilling the form.
 */
#include "tools/AttendanceWindow.h"

#include "shell/Session.h"
#include "tools/Attendance.h"
#include "tools/ToolsTexts.h"
#include "ui/ComboFill.h"
#include "ui/Messages.h"
#include "ui/report/ReportExport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tools {

namespace {

// Each list row keeps its key, employee id and kind index in column 0 under these roles, since the
// visible texts alone cannot give them back.
constexpr int IdRole = Qt::UserRole;
constexpr int EmployeeRole = Qt::UserRole + 1;
constexpr int KindRole = Qt::UserRole + 2;
// The edit refuses more characters than the column holds.
constexpr int ReasonLength = 50; // 缺勤原因 varchar(50)

const QString DateFormat = QStringLiteral("yyyy-MM-dd");

QDateEdit* dateBox(const char* name, const QDate& date, QWidget* parent)
{
    auto* box = new QDateEdit(date, parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setDisplayFormat(DateFormat);
    box->setCalendarPopup(true);
    return box;
}

QPushButton* button(const char* name, const char* text, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromUtf8(name));
    return b;
}

} // namespace

AttendanceWindow::AttendanceWindow(shell::Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts::AttendanceCaption);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("超级列表框1"));
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabels(texts::AbsenceColumns);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    const int widths[] = {100, 90, 80, 200};
    for (int c = 0; c < 4; ++c)
        m_list->setColumnWidth(c, widths[c]);

    m_tabs = new QTabWidget(this);
    auto* view = new QWidget;
    auto* viewLayout = new QHBoxLayout(view);
    // The register always shows every absence; the range boxes do nothing yet.
    QPushButton* show = button("按钮_显示", "显示", view);
    show->setEnabled(false);
    viewLayout->addWidget(dateBox("日期框_开始日期", session.WorkDate.addMonths(-1), view));
    viewLayout->addWidget(dateBox("日期框_结束日期", session.WorkDate, view));
    viewLayout->addWidget(show);
    viewLayout->addStretch();
    ui::AddReportActions(m_list, viewLayout, session.Messages(), texts::AttendanceCaption);
    m_tabs->addTab(view, texts::AttendanceViewPage);

    auto* record = new QWidget;
    m_date = dateBox("日期框_记录日期", session.WorkDate, record);
    m_employee = new QComboBox(record);
    m_employee->setObjectName(QStringLiteral("组合框_员工"));
    m_kind = new QComboBox(record);
    m_kind->setObjectName(QStringLiteral("组合框_类型"));
    m_kind->addItems(texts::AbsenceKinds);
    m_kind->setCurrentIndex(0);
    m_reason = new QLineEdit(record);
    m_reason->setObjectName(QStringLiteral("编辑框_原因"));
    m_reason->setMaxLength(ReasonLength);
    QPushButton* add = button("按钮_新增", "新增", record);
    QPushButton* save = button("按钮_保存", "保存", record);
    QPushButton* remove = button("按钮_删除", "删除", record);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("日    期："), m_date);
    form->addRow(QStringLiteral("姓    名："), m_employee);
    form->addRow(QStringLiteral("缺勤类型："), m_kind);
    form->addRow(QStringLiteral("缺勤原因："), m_reason);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(save);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* recordLayout = new QHBoxLayout(record);
    recordLayout->addLayout(form, 1);
    recordLayout->addLayout(buttons);
    m_tabs->addTab(record, texts::AttendanceRecordPage);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_tabs);
    resize(520, 460);

    ui::FillComboFromTable(session.Db(), QStringLiteral("员工资料"), m_employee);
    // Refill runs before the selection connection below, so the first fill cannot load a row into
    // the form.
    Refill();

    // A change to a null current item is ignored.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item)
            OnRowChosen(m_list->indexOfTopLevelItem(item));
    });
    // activated and textEdited report only user actions, so setting these boxes in code never
    // marks the form.
    connect(m_employee, &QComboBox::activated, this, &AttendanceWindow::markModified);
    connect(m_kind, &QComboBox::activated, this, &AttendanceWindow::markModified);
    connect(m_reason, &QLineEdit::textEdited, this, &AttendanceWindow::markModified);
    // A changed date is a change too: saving must not drop it.
    connect(m_date, &QDateEdit::userDateChanged, this, &AttendanceWindow::markModified);
    connect(add, &QPushButton::clicked, this, &AttendanceWindow::OnNew);
    connect(save, &QPushButton::clicked, this, &AttendanceWindow::OnSave);
    connect(remove, &QPushButton::clicked, this, &AttendanceWindow::OnDelete);
}

void AttendanceWindow::Refill()
{
    // Blocked so clearing and refilling do not fire currentItemChanged, which would load whichever
    // row becomes current into the form.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (const Absence& a : LoadAbsences(m_session.Db())) {
        auto* item = new QTreeWidgetItem(m_list, {a.input.date.toString(DateFormat), a.employeeName,
                                                   AbsenceKindText(a.input.kind), a.input.reason});
        item->setData(0, IdRole, a.id);
        item->setData(0, EmployeeRole, a.input.employeeId);
        item->setData(0, KindRole, a.input.kind);
    }
    // The previously chosen row is selected again by position only, without re-reading it into the
    // form; an index past the new end leaves no row current while m_selected keeps its value.
    if (m_selected >= 0 && m_selected < m_list->topLevelItemCount())
        m_list->setCurrentItem(m_list->topLevelItem(m_selected));
    // Also clears m_modified, so after any refill the form must be edited again before 保存 stores
    // anything.
    m_modified = false;
}

void AttendanceWindow::OnRowChosen(int row)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    if (!item)
        return;
    m_selected = row;
    m_tabs->setCurrentIndex(1);
    const QSignalBlocker blockDate(m_date);
    const QSignalBlocker blockEmployee(m_employee);
    const QSignalBlocker blockKind(m_kind);
    // The date is read back from the shown text in DateFormat, the format Refill wrote it in.
    m_date->setDate(QDate::fromString(item->text(0), DateFormat));
    m_employee->setCurrentIndex(ui::FindComboItemKey(item->data(0, EmployeeRole).toInt(), m_employee));
    const int kind = item->data(0, KindRole).toInt();
    // A stored kind outside the list shows no kind; OnSave would then store 0.
    m_kind->setCurrentIndex(kind >= 0 && kind < m_kind->count() ? kind : -1);
    m_reason->setText(item->text(3));
    // Filling is not an edit; the reason edit reports only textEdited, so its setText needs no
    // blocker.
    m_modified = false;
}

void AttendanceWindow::OnNew()
{
    // With m_selected at -1 the next save inserts a new absence. The date and kind keep their
    // values; only the employee and the reason are cleared.
    m_selected = -1;
    {
        const QSignalBlocker block(m_list);
        m_list->clearSelection();
        m_list->setCurrentItem(nullptr);
    }
    m_employee->setCurrentIndex(-1);
    m_reason->clear();
}

void AttendanceWindow::OnSave()
{
    // An unchanged form stores nothing and shows nothing.
    if (!m_modified)
        return;
    if (m_employee->currentIndex() < 0) {
        m_session.Messages().Show(texts::ChooseEmployee);
        return;
    }
    QTreeWidgetItem* item = m_selected >= 0 ? m_list->topLevelItem(m_selected) : nullptr;
    const qint64 id = item ? item->data(0, IdRole).toLongLong() : 0;
    // A kind index of -1 is stored as 0, the first kind.
    const AbsenceInput input{m_date->date(), ui::SelectedComboKey(m_employee), std::max(0, m_kind->currentIndex()),
                             m_reason->text()};
    const std::optional<qint64> saved = SaveAbsence(m_session.Db(), m_session.Messages(), id, input);
    // OperationOk reports the outcome to the session; SaveAbsence has already shown any failure.
    m_session.OperationOk = saved.has_value();
    if (!saved)
        return;
    // The form now shows the stored absence: saving it again corrects it in place.
    m_selected = -1;
    // m_selected is cleared first so Refill does not reselect the old row position; selectId then
    // finds the saved key, which for a new absence is its new row.
    Refill();
    selectId(*saved);
}

void AttendanceWindow::selectId(qint64 id)
{
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        if (m_list->topLevelItem(row)->data(0, IdRole).toLongLong() == id) {
            m_selected = row;
            const QSignalBlocker block(m_list);
            // Blocked so choosing the row does not overwrite the form, which already shows what
            // was stored.
            m_list->setCurrentItem(m_list->topLevelItem(row));
            return;
        }
}

void AttendanceWindow::OnDelete()
{
    QTreeWidgetItem* item = m_selected >= 0 ? m_list->topLevelItem(m_selected) : nullptr;
    if (!item) {
        m_session.Messages().Show(texts::ChooseAbsence);
        return;
    }
    // The question names the row's date, employee and kind texts.
    const ui::Question question{texts::DeleteAbsenceQuestion(item->text(0), item->text(1), item->text(2)),
                                texts::DeleteAbsenceTitle, ui::Buttons::YesNo, ui::Answer::No, ui::Icon::Question};
    if (m_session.Messages().Choose(question) != ui::Answer::Yes)
        return;
    // A failed delete keeps the list as it was; on success OnNew clears the selection before
    // Refill, so no row is reselected by position.
    if (!DeleteAbsence(m_session.Db(), m_session.Messages(), item->data(0, IdRole).toLongLong()))
        return;
    OnNew();
    Refill();
}

} // namespace tools
