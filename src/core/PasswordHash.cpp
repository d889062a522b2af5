/*
 * Wraps libsodium's argon2id string hashing. hash produces a string that carries its own salt and
 * cost, and verify checks a password against such a string. Both first make sure the library has
 * been initialised.
 */
#include "core/PasswordHash.h"

#include <sodium.h>
#include <stdexcept>

namespace PasswordHash {
namespace {

void initialise()
{
    // The function-local static runs sodium_init once, even across threads. A failure is
    // remembered, so every later call throws again.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

} // namespace

QByteArray hash(const QString &password)
{
    initialise();
    const QByteArray bytes = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    // crypto_pwhash_str writes a NUL-terminated string, so the QByteArray ends at the terminator.
    return QByteArray(out);
}

bool verify(const QByteArray &storedHash, const QString &password)
{
    initialise();
    // Any stored value that is not in argon2 form is refused here, before libsodium sees it.
    if (!storedHash.startsWith("$argon2"))
        return false;
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(storedHash.constData(), bytes.constData(),
                                    quint64(bytes.size())) == 0;
}

} // namespace PasswordHash
