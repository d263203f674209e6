#pragma once

#include <QList>
#include <QScopedValueRollback>
#include <QWidget>

class QHBoxLayout;

namespace shell {
class Session;
}

namespace masterdata {

// The shared frame of the master-data windows kept as "records in a view,
// edit boxes, 新增 / 保存 / 删除": which record is being edited (by its key,
// 0 for a new one), the modified mark, the save question before leaving an
// edited record, and what the three buttons do. A view (a list or a tree)
// shows the records, each carrying its key, so a record is edited and deleted
// by its key even when codes or names repeat.
class RecordEditWindow : public QWidget {
    Q_OBJECT
public:
    int CurrentKey() const { return m_key; }
    bool IsModified() const { return m_modified; }

    void OnNew();
    void OnSave();
    void OnDelete();

protected:
    struct Behaviour {
        // 保存 stores only an edited record, and leaving one asks first. Off:
        // 保存 always stores the boxes and nothing is asked.
        bool trackEdits = true;
        // 删除 without a chosen record says so, and asks before deleting.
        bool confirmDelete = false;
        // After 删除 the boxes keep their texts, so a later save stores them
        // as a new record; otherwise the window goes to a new record.
        bool keepBoxesAfterDelete = false;
    };
    enum class FormPlace { Below, Beside };

    RecordEditWindow(shell::Session& session, QWidget* parent, const QString& caption, const QString& name,
                     Behaviour behaviour);

    // Puts the edit boxes below or beside the view, the buttons under them.
    void LayOut(QWidget* view, QWidget* form, FormPlace place);
    // The row of 新增 / 保存 / 删除, for a window's further buttons.
    QHBoxLayout* Buttons() const { return m_buttons; }
    // Any edit of these controls sets the modified mark.
    void Watch(const QList<QWidget*>& controls);
    void MarkModified()
    {
        if (!m_loading)
            m_modified = true;
    }
    // While the window itself fills its view or boxes: their signals are no
    // user's edits or choices.
    bool IsLoading() const { return m_loading; }
    template <class Fill>
    void Quietly(Fill fill)
    {
        const QScopedValueRollback<bool> loading(m_loading, true);
        fill();
    }

    // The view calls this when the user chooses the record of `key`.
    void ChooseRecord(int key);
    // Shows the current record in the boxes again, as the books hold it.
    void ReloadCurrent();

    // The view: refill it from the books and select the current record again.
    virtual void RefillList() = 0;
    // Selects the record of `key` (none for 0); called quietly.
    virtual void SelectKey(int key) = 0;
    // The record selected in the view, 0 for none, and its name.
    virtual int SelectedKey() const = 0;
    virtual QString SelectedName() const = 0;

    // The record: show it, empty the boxes for a new one, store the boxes
    // (key 0: new) giving the record's key or 0 on failure, delete it.
    virtual void LoadRecord(int key) = 0;
    virtual void ClearBoxes() = 0;
    virtual int SaveRecord(int key) = 0;
    virtual bool DeleteRecord(int key) = 0;
    virtual QString SaveQuestion() const;

    shell::Session& m_session;

private:
    void askToSave();
    void startNew();

    Behaviour m_behaviour;
    QHBoxLayout* m_buttons;
    int m_key = 0;
    bool m_modified = false;
    bool m_loading = false;
};

} // namespace masterdata
