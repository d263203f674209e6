#pragma once

#include <QString>

namespace shell {

// Role passwords are kept as salted, stretched hashes:
// "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>" (PBKDF2-HMAC-SHA256).
namespace PasswordHash {

// The text to store for a password; empty text for no password.
QString Make(const QString& password);
// Whether typed is the password stored. Empty stored text is "no password"
// and accepts only an empty entry; stored text that is not a hash is a
// password kept in the clear by older books and is compared exactly.
bool Verify(const QString& stored, const QString& typed);
bool IsHash(const QString& stored);

} // namespace PasswordHash
} // namespace shell
