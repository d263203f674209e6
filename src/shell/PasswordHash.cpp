/*
 * Turns role passwords into stored text and checks typed passwords against it. Make draws a random
 * 16-byte salt and runs PBKDF2-HMAC-SHA256 over the password. It writes the prefix, the iteration
 * count, the salt hex and the key hex, joined by '$'. Verify splits that text back apart,
 * re-derives the key with the stored count and salt, and compares the two in constant time. Stored
 * text that is empty or has no prefix is handled separately.
 */
#include "shell/PasswordHash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace shell::PasswordHash {

namespace {

const QString kPrefix = QStringLiteral("pbkdf2-sha256$");
constexpr int kIterations = 120000;
// This equals the SHA-256 output size, so derive needs exactly one block.
constexpr int kKeyBytes = 32;

// PBKDF2 with HMAC-SHA256 (RFC 8018), built on Qt Core alone.
QByteArray derive(const QByteArray& salt, const QString& password, int iterations)
{
    // The HMAC is keyed once with the password's UTF-8 bytes. reset() then clears only the data it
    // has been given.
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, password.toUtf8());
    QByteArray key;
    // Blocks are produced until the key reaches at least 32 bytes. With SHA-256 that ends after
    // block 1.
    for (quint32 block = 1; key.size() < kKeyBytes; ++block) {
        QByteArray index(4, Qt::Uninitialized);
        for (int i = 0; i < 4; ++i)
            index[i] = static_cast<char>(block >> (24 - 8 * i));
        hmac.reset();
        hmac.addData(salt);
        hmac.addData(index);
        QByteArray u = hmac.result();
        QByteArray t = u;
        // Each round hashes the previous U and XORs it into T, giving T = U1 ^ U2 ^ … ^ Un over n
        // iterations.
        for (int round = 1; round < iterations; ++round) {
            hmac.reset();
            hmac.addData(u);
            u = hmac.result();
            for (qsizetype i = 0; i < t.size(); ++i)
                t[i] = static_cast<char>(t[i] ^ u[i]);
        }
        key += t;
    }
    return key.left(kKeyBytes);
}

// Takes the same time wherever the first difference is.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // Only a difference in length returns early; equal-length inputs are always read in full.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

bool IsHash(const QString& stored) { return stored.startsWith(kPrefix); }

QString Make(const QString& password)
{
    // An empty password stores empty text, which Verify treats as no password.
    if (password.isEmpty())
        return {};
    QByteArray salt(16, Qt::Uninitialized);
    // The 16 bytes are filled as four 32-bit words from the system generator.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    return kPrefix + QString::number(kIterations) + QLatin1Char('$') + QString::fromLatin1(salt.toHex()) +
           QLatin1Char('$') + QString::fromLatin1(derive(salt, password, kIterations).toHex());
}

bool Verify(const QString& stored, const QString& typed)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    if (!IsHash(stored))
        return sameBytes(stored.toUtf8(), typed.toUtf8());
    // Splitting the text after the prefix must give exactly three parts: the count, the salt hex
    // and the key hex.
    const QStringList parts = stored.mid(kPrefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return false;
    // A count that is not a number reads as 0 and is refused by the check below.
    const int iterations = parts[0].toInt();
    const QByteArray salt = QByteArray::fromHex(parts[1].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[2].toLatin1());
    if (iterations < 1 || salt.isEmpty() || expected.size() != kKeyBytes)
        return false;
    return sameBytes(derive(salt, typed, iterations), expected);
}

} // namespace shell::PasswordHash
