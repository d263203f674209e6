#pragma once

#include "ui/Messages.h"

#include <cstdio>

// Message boxes of a run without a screen: texts go to stderr, questions
// are answered Yes.
class BenchMessages : public ui::Messages {
public:
    void Show(const QString& text, const QString& title, ui::Icon) override
    {
        ++shown;
        std::fprintf(stderr, "\n[%s] %s\n", qPrintable(title), qPrintable(text));
    }
    bool Ask(const QString&, const QString&) override { return true; }
    std::optional<QString> InputText(const QString&, const QString&, const QString& initial) override
    {
        return initial;
    }
    std::optional<int> InputNumber(const QString&, const QString&, int initial, int, int) override
    {
        return initial;
    }
    int shown = 0;
};
