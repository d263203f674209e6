#pragma once

#include <QString>

#include <vector>

namespace shell {

// One entry of the main menu: a command with the permissions it checks in
// order, or a separator (empty text).
struct MenuEntry {
    QString text;
    std::vector<int> permissions;
    bool IsSeparator() const { return text.isEmpty(); }
};

struct MenuDefinition {
    QString title;
    std::vector<MenuEntry> entries;
};

// A toolbar button: its own permission check (0 for none), then the menu
// command it runs.
struct ToolButtonEntry {
    QString text;
    int permission;
    QString command;
};

const std::vector<MenuDefinition>& MainMenuTable();
const std::vector<ToolButtonEntry>& ToolbarTable();

// The permissions a menu command checks; empty when none or unknown.
std::vector<int> CommandPermissions(const QString& command);

} // namespace shell
