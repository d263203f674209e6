#pragma once

#include <functional>

class QComboBox;
class QWidget;

namespace finance {

// The 经办人 of an income, expense or transfer is that document's alone:
// choosing one marks the document changed and leaves the run's default
// salesperson as it is (only purchases and sales set it, and the status bar
// names it). Replaces what the document frame connected to the choice.
void KeepHandlerToDocument(QComboBox* handler, QWidget* window, const std::function<void()>& modified);

} // namespace finance
