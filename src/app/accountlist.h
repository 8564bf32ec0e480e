#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The people who use this installation, kept in data/user.dat as one scrambled line:
// the account key followed by "ID,password,reserved\" for every account.
//
// The password field holds no password. It holds a verifier, a salted PBKDF2-SHA256
// hash "$p$<iterations>$<salt>$<hash>" (hex), and after it the account's database key
// wrapped with a key derived from the password under a salt of its own,
// "$k$<iterations>$<salt>$<wrapped key>" (AES key wrap, hex). Neither holds a comma or
// a backslash, so the file keeps its format. A field of at most 32 lower-case letters
// and digits was written by an older version in plain text; it is still accepted, and
// a login re-hashes it, as it does a field hashed with fewer iterations.

inline constexpr int PasswordHashIterations = 600000;
inline constexpr int DatabaseKeyBytes = 32;
inline constexpr int MaxPasswordLength = 32;
inline constexpr int MinUserIdLength = 4;
inline constexpr int MaxUserIdLength = 32;

struct Account
{
    QString userId;   // as typed at creation; compared without regard to letter case
    QString password; // stored form: verifier and wrapped key, or an older list's plain text
    qint32 reserved = 0; // nothing reads it; written back as found
};

// True when every character is one of A–Z, a–z, 0–9 (the empty text included).
bool IsAccountText(const QString &text);

// A new verifier of the password with a fresh random salt.
QString HashPassword(const QString &password, int iterations = PasswordHashIterations);
// The database key wrapped for the password, with a fresh random salt ("$k$…").
QString WrapDatabaseKey(const QString &password, const QByteArray &key,
                        int iterations = PasswordHashIterations);
// True for a password field written in plain text by an older version.
bool IsPlainPassword(const QString &stored);
// The one comparison of a typed password (already trimmed and lower-cased) with a
// stored field. A damaged field matches nothing.
bool VerifyPassword(const QString &typed, const QString &stored);
// The database key of a stored field for the typed password; empty when the field
// holds none, or the password or the field is wrong.
QByteArray UnwrapDatabaseKey(const QString &typed, const QString &stored);
// True when the field is plain or hashed or wrapped with fewer iterations than today's.
bool NeedsRehash(const QString &stored);

class AccountList
{
public:
    // From the unscrambled account text: the key is skipped, damaged records too.
    static AccountList parse(const QString &accountText);
    // Missing, empty, short or damaged files give an empty or partial list.
    static AccountList load(const QString &path);

    // The account key followed by every record, in list order.
    QString toText() const;
    // Hashes passwords still kept in plain text, then replaces the file atomically with
    // the scrambled text and CR LF. False when the file could not be written.
    bool save(const QString &path);

    const QList<Account> &accounts() const { return m_accounts; }
    bool isEmpty() const { return m_accounts.isEmpty(); }
    QStringList userIds() const;
    // Index of the first account with this ID, ignoring letter case; -1 when none.
    qsizetype indexOf(const QString &userId) const;
    bool contains(const QString &userId) const { return indexOf(userId) >= 0; }

    // Appends a new account with reserved number 0, the password's verifier and the
    // database key wrapped for it.
    void add(const QString &userId, const QString &password, const QByteArray &databaseKey);
    // Removes every account with this ID, ignoring letter case.
    void remove(const QString &userId);
    // Sets a new verifier and, when the account holds a database key, wraps that key
    // for the new password. False when there is no such account or the old password
    // differs.
    bool changePassword(const QString &userId, const QString &oldPassword, const QString &newPassword);
    // Writes a new verifier and the database key wrapped for the password. False when
    // there is no such account.
    bool setSecrets(const QString &userId, const QString &password, const QByteArray &databaseKey);
    // False when there is no such account or the password differs.
    bool verify(const QString &userId, const QString &typed) const;
    // The account's stored field; empty when there is no such account.
    QString storedPassword(const QString &userId) const;

private:
    QList<Account> m_accounts;
};
