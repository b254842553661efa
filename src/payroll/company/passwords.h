#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace zan {

class Installation;

/// Which of the installation's passwords a text is. One text may be several of them.
struct PasswordMatch {
    bool administrator = false;
    bool privileged = false;      ///< `compass`; it opens a company only when it is a user's password too
    bool user = false;            ///< on the list of accepted login passwords
    bool alternativeUser = false; ///< on the second list, which the window title may select instead

    bool operator==(const PasswordMatch&) const = default;
};

/// The salted Argon2id hashes of an installation's passwords. They share one random salt, so that a check costs one
/// hash (about 20 ms) however many there are: the login checks at every keystroke.
class Passwords {
public:
    /// Without stored hashes it matches nothing.
    static Passwords load(const Installation& installation);
    void save(const Installation& installation) const;

    /// Compares exactly. An empty text matches nothing.
    PasswordMatch match(const QString& text) const;

    // Blanks around a password are dropped, as the login drops them. An empty password removes the old one.
    void setAdministrator(const QString& password);
    void setPrivileged(const QString& password);
    void setUsers(const QStringList& passwords);
    void setAlternativeUsers(const QStringList& passwords);

private:
    Passwords() = default;
    QByteArray hash(const QString& text) const;
    QList<QByteArray> hashes(const QStringList& passwords) const;

    QByteArray m_salt;
    QList<QByteArray> m_administrator;
    QList<QByteArray> m_privileged;
    QList<QByteArray> m_users;
    QList<QByteArray> m_alternativeUsers;
};

} // namespace zan
