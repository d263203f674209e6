#pragma once

#include "documents/DocumentTexts.h"
#include "ui/Messages.h"

#include <QString>

namespace documents {

// What a document window does for the browser: the browser decides, the
// window acts. Tests drive the browser with a recording target, no widgets.
class BrowseTarget {
public:
    virtual ~BrowseTarget() = default;
    // Asks the user; the question's buttons say which answers are possible.
    virtual ui::Answer Ask(const ui::Question& question) = 0;
    // Saves the shown document; true when stored. On success the target
    // reports the stored number through DocumentBrowser::Saved.
    virtual bool SaveShown() = 0;
    // The number of stored documents of the window's kind.
    virtual int StoredCount() = 0;
    // Whether a stored document follows the shown one at `position`; a
    // target that can step to its neighbour answers without counting.
    virtual bool HasPosition(int position) { return position < StoredCount(); }
    // The browse position of a stored number (-1 when not stored).
    virtual int PositionOf(const QString& number) = 0;
    // Shows the stored document at a position; false when there is none.
    virtual bool ShowPosition(int position) = 0;
    // Shows a new, empty document.
    virtual void ShowNew() = 0;
    // Closes the window (the browser has already asked what it must).
    virtual void CloseWindow() = 0;
};

// The texts and choices a window's browsing differs in.
struct BrowseRules {
    QString saveQuestion = Texts::AskSave;        // asked by 前单 and 后单
    QString saveTitle = Texts::AskSaveTitle;
    QString cancelQuestion = Texts::AskSave;      // asked by 取消
    QString cancelTitle = Texts::AskSaveTitle;
    bool closeAsks = true;  // the close box and Esc ask 是/否/取消 on a changed document
};

// The browsing state of one document window: which document is shown
// (a new one at position -1, or the stored one at its 0-based position in
// the order 日期, 单号), and whether it was changed since it was shown.
// 前单, 后单, 保存并新增, 确定, 取消 and closing run here.
class DocumentBrowser {
public:
    DocumentBrowser(BrowseTarget& target, BrowseRules rules) : m_target(target), m_rules(std::move(rules)) {}

    int Position() const { return m_position; }
    bool IsNew() const { return m_position < 0; }
    QString StoredNumber() const { return m_storedNumber; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool on = true) { m_modified = on; }

    // The window reports what it shows.
    void ShownNew();
    void ShownStored(int position, const QString& number);
    // A save stored the document under `number` (a new date may move it).
    void Saved(const QString& number);

    void Previous();
    void Next();
    void SaveAndNew();
    void Ok();
    void Cancel();
    // The close box or Esc: true when the window may close.
    bool CloseRequested();

private:
    enum class Outcome { Kept, Discarded, Saved, Refused };
    // Before leaving a changed document: ask, then save or discard.
    Outcome askToSave();
    bool saveIfModified();

    BrowseTarget& m_target;
    BrowseRules m_rules;
    int m_position = -1;
    QString m_storedNumber;
    bool m_modified = false;
};

} // namespace documents
