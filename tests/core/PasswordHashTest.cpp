/*
 * Checks that a hash is an argon2id string that hides the password text and differs on every call
 * through its salt. It verifies only the exact password; an empty password never verifies, and
 * neither does a stored plain password.
 */
#include "core/PasswordHash.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordHash, VerifiesExactlyAndNeverStoresThePassword)
{
    const QByteArray hash = PasswordHash::hash(QStringLiteral("Secret'; --ñ"));
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    EXPECT_FALSE(hash.contains("Secret"));
    EXPECT_NE(hash, PasswordHash::hash(QStringLiteral("Secret'; --ñ"))) << "salted";
    EXPECT_TRUE(PasswordHash::verify(hash, QStringLiteral("Secret'; --ñ")));
    EXPECT_FALSE(PasswordHash::verify(hash, QStringLiteral("secret'; --ñ")));
    EXPECT_FALSE(PasswordHash::verify(hash, QString()));
    EXPECT_FALSE(PasswordHash::verify("Secret'; --ñ", QStringLiteral("Secret'; --ñ")))
        << "a plain stored password is no hash";
}

} // namespace
