/*
 * Keeps the passwords as hashes in `zantovar.ini` and tells which of them a typed text is. `load`
 * fetches the salt and four lists, `match` hashes the text once and compares it with all of them,
 * and the setters replace a whole list in memory until `save` writes everything back. A hash is
 * bound to the salt it was made with, so the two are loaded and saved together.
 */
#include "payroll/company/passwords.h"

#include "core/error.h"
#include "payroll/company/installation.h"

#include <sodium.h>

namespace zan {

namespace {

// The least that is recommended for Argon2id. Stored hashes depend on these values.
constexpr unsigned long long hashPasses = 2;
// In bytes: 19 × 1024 × 1024 = 19,922,944, or 19 MiB for a single hash.
constexpr size_t hashMemory = 19 * 1024 * 1024;
constexpr qsizetype hashBytes = 32;

const char* const saltKey = "passwords/salt";
const char* const administratorKey = "passwords/administrator";
const char* const privilegedKey = "passwords/privileged";
const char* const usersKey = "passwords/users";
const char* const alternativeUsersKey = "passwords/alternativeUsers";

QList<QByteArray> fromText(const QString& text)
{
    QList<QByteArray> hashes;
    for (const QString& hex : text.split(' ', Qt::SkipEmptyParts))
        hashes << QByteArray::fromHex(hex.toLatin1());
    return hashes;
}

QString toText(const QList<QByteArray>& hashes)
{
    QStringList texts;
    for (const QByteArray& hash : hashes)
        texts << QString::fromLatin1(hash.toHex());
    return texts.join(' ');
}

bool holds(const QList<QByteArray>& hashes, const QByteArray& wanted)
{
    bool found = false;
    // The size is tested first, because `sodium_memcmp` reads 32 bytes whatever the array holds.
    // The loop goes on after a match, so its length does not tell where in the list the match
    // lies.
    for (const QByteArray& hash : hashes)
        found |= hash.size() == hashBytes && sodium_memcmp(hash.constData(), wanted.constData(), hashBytes) == 0;
    return found;
}

} // namespace

Passwords Passwords::load(const Installation& installation)
{
    // libsodium returns 1 when it is already initialised, so a second load passes.
    if (sodium_init() < 0)
        throw Error("A jelszókezelés nem indítható el.");

    Passwords passwords;
    passwords.m_salt = QByteArray::fromHex(installation.setting(saltKey).toLatin1());
    // Without the right salt no stored hash could match, so the lists stay empty, and the new salt
    // is kept only once `save` is called.
    if (passwords.m_salt.size() != crypto_pwhash_SALTBYTES) {
        passwords.m_salt.resize(crypto_pwhash_SALTBYTES);
        randombytes_buf(passwords.m_salt.data(), crypto_pwhash_SALTBYTES);
        return passwords;
    }
    passwords.m_administrator = fromText(installation.setting(administratorKey));
    passwords.m_privileged = fromText(installation.setting(privilegedKey));
    passwords.m_users = fromText(installation.setting(usersKey));
    passwords.m_alternativeUsers = fromText(installation.setting(alternativeUsersKey));
    return passwords;
}

void Passwords::save(const Installation& installation) const
{
    installation.setSettings({{saltKey, toText({m_salt})},
                              {administratorKey, toText(m_administrator)},
                              {privilegedKey, toText(m_privileged)},
                              {usersKey, toText(m_users)},
                              {alternativeUsersKey, toText(m_alternativeUsers)}});
}

PasswordMatch Passwords::match(const QString& text) const
{
    if (text.isEmpty())
        return {};
    const QByteArray typed = hash(text);
    return {holds(m_administrator, typed), holds(m_privileged, typed), holds(m_users, typed),
            holds(m_alternativeUsers, typed)};
}

void Passwords::setAdministrator(const QString& password)
{
    m_administrator = hashes({password});
}

void Passwords::setPrivileged(const QString& password)
{
    m_privileged = hashes({password});
}

void Passwords::setUsers(const QStringList& passwords)
{
    m_users = hashes(passwords);
}

void Passwords::setAlternativeUsers(const QStringList& passwords)
{
    m_alternativeUsers = hashes(passwords);
}

QByteArray Passwords::hash(const QString& text) const
{
    // An `á` may arrive as one character or as a letter plus an accent; normalising gives both the
    // same bytes and so the same hash.
    const QByteArray bytes = text.normalized(QString::NormalizationForm_C).toUtf8();
    QByteArray result(hashBytes, '\0');
    if (crypto_pwhash(reinterpret_cast<unsigned char*>(result.data()), hashBytes, bytes.constData(),
                      static_cast<size_t>(bytes.size()), reinterpret_cast<const unsigned char*>(m_salt.constData()),
                      hashPasses, hashMemory, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw Error("A jelszó ellenőrzéséhez nincs elég memória.");
    return result;
}

QList<QByteArray> Passwords::hashes(const QStringList& passwords) const
{
    QList<QByteArray> result;
    for (const QString& password : passwords) {
        // Blank entries are left out, so a blank password yields an empty list, which matches
        // nothing.
        if (!password.trimmed().isEmpty())
            result << hash(password.trimmed());
    }
    return result;
}

} // namespace zan
