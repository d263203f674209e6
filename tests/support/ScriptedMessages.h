#pragma once

#include "ui/Messages.h"

#include <QStringList>

#include <deque>

// Message boxes for tests: records every text shown and answers questions
// and input boxes from scripted queues, so no test ever blocks on a box.
class ScriptedMessages : public ui::Messages {
public:
    struct Shown {
        QString text;
        QString title;
        ui::Icon icon;
    };

    void Show(const QString& text, const QString& title, ui::Icon icon) override
    {
        shown.push_back({text, title, icon});
    }
    bool Ask(const QString& text, const QString& title) override
    {
        asked.push_back({text, title, ui::Icon::Question});
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    // Three-answer questions take their answer from `choices`; when that is
    // empty, from `answers` as Ask does (true = Yes, false = No), and with
    // nothing scripted the question's own default. Every question and its
    // default are recorded in `questions`.
    ui::Answer Choose(const ui::Question& q) override
    {
        questions.push_back(q);
        asked.push_back({q.text, q.title, q.icon});
        if (!choices.empty()) {
            const ui::Answer a = choices.front();
            choices.pop_front();
            return a;
        }
        if (!answers.empty()) {
            const bool a = answers.front();
            answers.pop_front();
            return a ? ui::Answer::Yes : ui::Answer::No;
        }
        return q.defaultAnswer;
    }
    std::optional<QString> InputText(const QString& prompt, const QString& title, const QString&) override
    {
        asked.push_back({prompt, title, ui::Icon::None});
        if (textInputs.empty())
            return std::nullopt;
        auto v = textInputs.front();
        textInputs.pop_front();
        return v;
    }
    std::optional<int> InputNumber(const QString& prompt, const QString& title, int, int, int) override
    {
        asked.push_back({prompt, title, ui::Icon::None});
        if (numberInputs.empty())
            return std::nullopt;
        auto v = numberInputs.front();
        numberInputs.pop_front();
        return v;
    }

    QStringList Texts() const
    {
        QStringList t;
        for (const auto& s : shown)
            t << s.text;
        return t;
    }
    QString Last() const { return shown.empty() ? QString() : shown.back().text; }
    void Clear()
    {
        shown.clear();
        asked.clear();
        questions.clear();
    }

    std::vector<Shown> shown;
    std::vector<Shown> asked;
    std::deque<bool> answers;                     // Yes/No answers, in order
    std::deque<ui::Answer> choices;               // answers of three-answer questions
    std::vector<ui::Question> questions;          // every Choose, with its buttons and default
    std::deque<std::optional<QString>> textInputs;
    std::deque<std::optional<int>> numberInputs;
};
