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
    }

    std::vector<Shown> shown;
    std::vector<Shown> asked;
    std::deque<bool> answers;                     // Yes/No answers, in order
    std::deque<std::optional<QString>> textInputs;
    std::deque<std::optional<int>> numberInputs;
};
