#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace data {
class Database;
}
namespace shell {
class Session;
}

namespace masterdata {

// The eight permission columns of 员工类别 in permission index order 1..8.
QStringList PermissionColumns();

struct RoleInput {
    QString name;
    std::array<bool, 8> flags{};
};

// The first role (lowest key): its permissions are not changed here, so the
// books always keep a role that can reach every window.
int FirstRoleKey(data::Database& db);

// Writes the role with key `key` (0: a new one, without a password) and gives
// its key. Refuses an empty name and a name another role has. The first
// role keeps its stored flags. Renaming the logged-in role renames the
// session's operator with it.
int SaveRole(shell::Session& session, int key, const RoleInput& input);
// Deletes a role unless employees belong to it, it is the logged-in role or
// it is the only role left.
bool DeleteRole(shell::Session& session, int key);

// Asks for a password with hidden characters; nullopt when cancelled.
using PasswordPrompt = std::function<std::optional<QString>(const QString& prompt, const QString& title)>;

// Changes the password of the role: the old password must match; the new
// one is typed twice and stored as a salted hash. An empty new password
// removes the password only after the user confirms it; otherwise the
// current password stays. True when a password was written.
bool ChangeRolePassword(shell::Session& session, int key, const PasswordPrompt& prompt);

} // namespace masterdata
