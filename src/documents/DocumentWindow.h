#pragma once

#include "data/DocumentKinds.h"
#include "documents/DocumentBrowser.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace shell {
class Session;
}

namespace documents {

// The frame every document window shares: the top bar (前单, 后单, 日期框,
// 编辑框_单号), the window's own body, and the footer (标签_操作员,
// 组合框_业务员, 编辑框_备注, 确定, 取消). Browsing, the questions before
// leaving a changed document, renumbering a document when its date
// changes and the close box (Esc too) run here; a window fills in how its
// document is shown, cleared and saved.
class DocumentWindow : public QWidget, private BrowseTarget {
    Q_OBJECT
public:
    DocumentWindow(shell::Session& session, const data::DocumentKindInfo& kind, BrowseRules rules,
                   QWidget* parent);

    // Shows the stored document at a position / with a number; false when none.
    bool ShowStored(int position);
    bool ShowNumber(const QString& number);
    // A new document of the work date.
    void StartNew();
    // Saves what is shown; true when stored.
    bool Save();

    int Position() const { return m_browser.Position(); }
    QString StoredNumber() const { return m_browser.StoredNumber(); }
    bool IsModified() const { return m_browser.IsModified(); }
    const data::DocumentKindInfo& Kind() const { return m_kind; }

    void Previous() { m_browser.Previous(); }
    void Next() { m_browser.Next(); }
    void SaveAndNew() { m_browser.SaveAndNew(); }
    void Ok() { m_browser.Ok(); }
    // 删除单据: the stored document shown, after the kind's permission and
    // a question; a new document is shown once it is gone.
    bool DeleteShown();
    void Cancel() { m_browser.Cancel(); }

protected:
    // Fills the controls from the stored document; false when it is gone.
    virtual bool loadDocument(const QString& number) = 0;
    // Empties the controls for a new document (date and number are set).
    virtual void clearDocument() = 0;
    // Reads the controls and saves through the rules: the number stored
    // under, or nullopt when refused (the rules have shown why).
    // `storedNumber` is empty for a new document.
    virtual std::optional<QString> saveDocument(const QString& number, const QString& storedNumber) = 0;
    // After the shown document changed (new or stored), e.g. to enable controls.
    virtual void documentShown() {}
    // The stamp of the stored document as shown (empty for a new one): a
    // save hands it to the rules, which refuse when the document changed
    // meanwhile.
    const QString& LoadedStamp() const { return m_loadedStamp; }

    // The place of the window's own controls, between top bar and footer.
    QVBoxLayout* Body() const { return m_body; }
    QHBoxLayout* TopBar() const { return m_topBar; }
    // A footer button before 确定 / after 取消.
    QPushButton* AddButton(const QString& objectName, const QString& text);
    QPushButton* AddTrailingButton(const QString& objectName, const QString& text);
    // A large title above the top bar (标签_标题).
    void SetHeading(const QString& text);

    // True while a document is being shown: handlers meant for the user must not run.
    bool IsLoading() const { return m_loading > 0; }
    // User input changed the document (ignored while loading).
    void SetModified();

    shell::Session& session() const { return m_session; }
    QDate DocumentDate() const;
    void SetDocumentDate(const QDate& date);  // shows a date without renumbering
    QString Number() const;
    void SetNumber(const QString& number);
    // The number a new document of that date gets.
    QString NewNumber(const QDate& date) const;
    QDateEdit* DateBox() const { return m_date; }
    QComboBox* Salesperson() const { return m_salesperson; }
    // Gives the footer's person box another control name and label (a
    // finance document's 经办人).
    void RenameSalesperson(const QString& objectName, const QString& label);
    QLineEdit* Remark() const { return m_remark; }
    QPushButton* PreviousButton() const { return m_previous; }
    QPushButton* SaveNewButton() const { return m_saveNew; }
    // The default salesperson of the run, when it exists.
    void SelectDefaultSalesperson();

    void closeEvent(QCloseEvent* event) override;

    // Keeps handlers quiet while a document is shown.
    class Loading {
    public:
        explicit Loading(DocumentWindow& w) : m_w(w) { ++m_w.m_loading; }
        ~Loading() { --m_w.m_loading; }

    private:
        DocumentWindow& m_w;
    };

private:
    // BrowseTarget
    ui::Answer Ask(const ui::Question& question) override;
    bool SaveShown() override;
    int StoredCount() override;
    bool HasPosition(int position) override;
    int PositionOf(const QString& number) override;
    bool ShowPosition(int position) override;
    void ShowNew() override;
    void CloseWindow() override;

    void build();
    void dateEdited();
    // The number at `position`: a step from the shown document goes to its
    // neighbour through the index; anything else is found by position.
    QString numberAt(int position);
    void updateDeleteButton();

    shell::Session& m_session;
    const data::DocumentKindInfo& m_kind;
    DocumentBrowser m_browser;
    int m_loading = 0;
    bool m_closing = false;
    QString m_loadedStamp;

    QLabel* m_heading = nullptr;
    QHBoxLayout* m_topBar = nullptr;
    QVBoxLayout* m_body = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_number = nullptr;
    QLabel* m_operator = nullptr;
    QLabel* m_salespersonLabel = nullptr;
    QComboBox* m_salesperson = nullptr;
    QLineEdit* m_remark = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_saveNew = nullptr;
    QPushButton* m_deletionLog = nullptr;
    QPushButton* m_cancel = nullptr;
};

// Shows a new window at the stored document with that number; false (and
// the window deleted) when none has it. The stored openers of the document
// kinds are made of it.
bool ShowStoredIn(DocumentWindow* window, const QString& number);

template <class W>
bool OpenStoredWindow(shell::Session& session, QWidget* parent, const QString& number)
{
    return ShowStoredIn(new W(session, parent), number);
}

} // namespace documents
