/*
 * Runs the edit cycle shared by the master-data windows. A subclass supplies the view and the
 * reads and writes of a record, while this code keeps the current key (0 for a new record) and the
 * modified mark and drives 新增, 保存 and 删除. Choosing a record, starting a new one and refilling all
 * run inside Quietly, so the signals the view and boxes emit meanwhile are not taken as user
 * edits. After a successful save or delete, the subclass's RefillList rebuilds the view.
 */
#include "masterdata/RecordEditWindow.h"

#include "masterdata/EditTexts.h"
#include "masterdata/FormBoxWidgets.h"
#include "shell/Session.h"
#include "ui/Messages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masterdata {

namespace T = edittexts;

RecordEditWindow::RecordEditWindow(shell::Session& session, QWidget* parent, const QString& caption,
                                   const QString& name, Behaviour behaviour)
    : QWidget(parent, Qt::Window), m_session(session), m_behaviour(behaviour)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (!name.isEmpty())
        setObjectName(name);
    setWindowTitle(caption);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    connect(AddButton(m_buttons, this, QStringLiteral("按钮_新增"), QStringLiteral("新增")), &QPushButton::clicked,
            this, &RecordEditWindow::OnNew);
    connect(AddButton(m_buttons, this, QStringLiteral("按钮_保存"), QStringLiteral("保存")), &QPushButton::clicked,
            this, &RecordEditWindow::OnSave);
    connect(AddButton(m_buttons, this, QStringLiteral("按钮_删除"), QStringLiteral("删除")), &QPushButton::clicked,
            this, &RecordEditWindow::OnDelete);
}

void RecordEditWindow::LayOut(QWidget* view, QWidget* form, FormPlace place)
{
    if (place == FormPlace::Below) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(view, 1);
        layout->addWidget(form);
        layout->addLayout(m_buttons);
        return;
    }
    auto* side = new QVBoxLayout;
    side->addWidget(form);
    side->addLayout(m_buttons);
    // The stretch keeps the boxes and buttons at the top of the side column.
    side->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(view, 1);
    layout->addLayout(side);
}

void RecordEditWindow::Watch(const QList<QWidget*>& controls)
{
    for (QWidget* c : controls) {
        // Each control is connected by the first type it matches, and controls of other types are
        // not watched. A button sets the mark only if it is checkable, since only those emit
        // toggled.
        if (auto* e = qobject_cast<QLineEdit*>(c))
            connect(e, &QLineEdit::textChanged, this, [this] { MarkModified(); });
        else if (auto* d = qobject_cast<QDateEdit*>(c))
            connect(d, &QDateEdit::dateChanged, this, [this] { MarkModified(); });
        else if (auto* b = qobject_cast<QComboBox*>(c))
            connect(b, &QComboBox::currentIndexChanged, this, [this] { MarkModified(); });
        else if (auto* k = qobject_cast<QAbstractButton*>(c))
            connect(k, &QAbstractButton::toggled, this, [this] { MarkModified(); });
    }
}

QString RecordEditWindow::SaveQuestion() const { return T::SaveQuestion; }

void RecordEditWindow::askToSave()
{
    if (m_modified && m_session.Messages().Ask(SaveQuestion(), T::SaveQuestionTitle))
        OnSave();
}

void RecordEditWindow::ChooseRecord(int key)
{
    // Choosing the record already shown with no edits does nothing, so a repeated selection signal
    // does not reload the boxes.
    if (key == m_key && !m_modified)
        return;
    askToSave();
    // A save has refilled the view: select the chosen record again.
    m_key = key;
    // Both steps run quietly, so the view's selection signal and the boxes' change signals neither
    // re-enter ChooseRecord nor set the modified mark.
    Quietly([&] {
        SelectKey(key);
        LoadRecord(key);
    });
    // The mark is cleared even when the user declined to save, so those unsaved edits are dropped.
    m_modified = false;
}

void RecordEditWindow::ReloadCurrent()
{
    // A new record has nothing stored to reload, so its boxes keep their text.
    if (m_key == 0)
        return;
    Quietly([&] { LoadRecord(m_key); });
    m_modified = false;
}

void RecordEditWindow::startNew()
{
    Quietly([&] {
        ClearBoxes();
        m_key = 0;
        SelectKey(0);
    });
    m_modified = false;
}

void RecordEditWindow::OnNew()
{
    askToSave();
    startNew();
}

void RecordEditWindow::OnSave()
{
    // Cleared first, so a caller reading OperationOk sees false after every early return.
    m_session.OperationOk = false;
    if (m_behaviour.trackEdits && !m_modified)
        return;
    const int key = SaveRecord(m_key);
    // On failure the key and the modified mark stay as they were, so the edits remain in the boxes
    // for another save.
    if (key == 0)
        return;
    m_key = key;
    m_modified = false;
    m_session.OperationOk = true;
    RefillList();
}

void RecordEditWindow::OnDelete()
{
    // Deletes what is selected in the view, which may differ from the record in the boxes.
    const int key = SelectedKey();
    if (key == 0) {
        if (m_behaviour.confirmDelete)
            m_session.Messages().Show(T::ChooseItemToDelete);
        return;
    }
    if (m_behaviour.confirmDelete && !m_session.Messages().Ask(T::DeleteQuestion.arg(SelectedName()), T::DeleteTitle))
        return;
    if (!DeleteRecord(key))
        return;
    if (!m_behaviour.keepBoxesAfterDelete)
        startNew();
    else if (m_key == key)
        m_key = 0;
    RefillList();
}

} // namespace masterdata
