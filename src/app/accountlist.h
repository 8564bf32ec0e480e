#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The people who use this installation, kept in data/user.dat as one scrambled line:
// the account key followed by "ID,password,reserved\" for every account.
//
// The password field holds a salted PBKDF2-SHA256 hash, "$p$<iterations>$<salt>$<hash>"
// (hex), so a stolen list does not give the passwords away. A field of at most 32
// lower-case letters and digits was written by an older version in plain text; it is
// still accepted and is hashed when the list is next written.

inline constexpr int PasswordHashIterations = 50000;
inline constexpr int MaxPasswordLength = 32;
inline constexpr int MinUserIdLength = 4;
inline constexpr int MaxUserIdLength = 32;

struct Account
{
    QString userId;   // as typed at creation; compared without regard to letter case
    QString password; // stored form: a hash, or the plain text of an older list
    qint32 reserved = 0; // nothing reads it; written back as found
};

// True when every character is one of A–Z, a–z, 0–9 (the empty text included).
bool IsAccountText(const QString &text);

// PBKDF2-HMAC-SHA256 (RFC 8018) of the UTF-8 password.
QByteArray DerivePasswordKey(const QString &password, const QByteArray &salt, int iterations,
                             int keyLength = 32);
// A new stored form of the password with a fresh random salt.
QString HashPassword(const QString &password, int iterations = PasswordHashIterations);
// True for a password field written in plain text by an older version.
bool IsPlainPassword(const QString &stored);
// The one comparison of a typed password (already trimmed and lower-cased) with a
// stored one. A damaged stored field matches nothing.
bool VerifyPassword(const QString &typed, const QString &stored);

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
    // the scrambled text and CR LF.
    bool save(const QString &path);

    const QList<Account> &accounts() const { return m_accounts; }
    bool isEmpty() const { return m_accounts.isEmpty(); }
    QStringList userIds() const;
    // Index of the first account with this ID, ignoring letter case; -1 when none.
    qsizetype indexOf(const QString &userId) const;
    bool contains(const QString &userId) const { return indexOf(userId) >= 0; }

    // Appends a new account with reserved number 0; the password is stored hashed.
    void add(const QString &userId, const QString &password);
    // Removes every account with this ID, ignoring letter case.
    void remove(const QString &userId);
    // False when there is no such account.
    bool setPassword(const QString &userId, const QString &password);
    // False when there is no such account or the password differs.
    bool verify(const QString &userId, const QString &typed) const;

private:
    QList<Account> m_accounts;
};
