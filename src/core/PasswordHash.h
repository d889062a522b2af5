#pragma once

#include <QByteArray>
#include <QString>

// Account passwords are kept as argon2id hashes (libsodium's crypto_pwhash_str format, which
// carries its own salt and cost), never as the password itself.
namespace PasswordHash {

QByteArray hash(const QString &password);
// True when password is the one the hash was made from; exact, so letter case matters.
// A stored value that is not a hash of this format never matches.
bool verify(const QByteArray &storedHash, const QString &password);

} // namespace PasswordHash
