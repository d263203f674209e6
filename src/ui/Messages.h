#pragma once

#include <QString>

#include <optional>

namespace ui {

enum class Icon { None, Information, Warning, Error, Question };

// The buttons of a question and its answers. For 确定/取消, Yes is 确定.
enum class Buttons { YesNo, YesNoCancel, OkCancel };
enum class Answer { Yes, No, Cancel };

// A question with its buttons and the answer Enter gives. Destructive
// questions (replacing books, deletes) default to the safe answer.
struct Question {
    QString text;
    QString title;
    Buttons buttons = Buttons::YesNo;
    Answer defaultAnswer = Answer::Yes;
    Icon icon = Icon::Question;
};

// Every message, question and input box of the system goes through this
// interface, so rules can report without knowing widgets and tests can
// script the answers and read what was shown.
class Messages {
public:
    virtual ~Messages() = default;
    // A message box with OK.
    virtual void Show(const QString& text, const QString& title = {}, Icon icon = Icon::None) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Ask(const QString& text, const QString& title = {}) = 0;
    // A question with chosen buttons and default answer. The default
    // implementation asks Yes/No, which suits tests that script only Ask.
    virtual Answer Choose(const Question& q)
    {
        return Ask(q.text, q.title) ? Answer::Yes : (q.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel);
    }
    // An input box for text; nullopt when cancelled.
    virtual std::optional<QString> InputText(const QString& prompt, const QString& title = {},
                                             const QString& initial = {}) = 0;
    // An input box for a whole number; nullopt when cancelled.
    virtual std::optional<int> InputNumber(const QString& prompt, const QString& title = {}, int initial = 0,
                                           int minimum = 0, int maximum = 999) = 0;
};

} // namespace ui
