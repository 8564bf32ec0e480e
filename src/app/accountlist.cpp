#include "app/accountlist.h"

#include "app/constants.h"
#include "app/modDecrear.h"
#include "app/modEncryption.h"
#include "app/passwordcrypto.h"

#include <QFile>

namespace {

constexpr QLatin1Char RecordEnd('\\');
constexpr QLatin1Char FieldSeparator(',');
constexpr QLatin1String HashPrefix("$p$");
constexpr QLatin1String KeyPrefix("$k$");
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
constexpr int WrappedKeyBytes = DatabaseKeyBytes + 8;
// A tampered list must not make a login run for hours.
constexpr int MaxHashIterations = 10'000'000;
constexpr qsizetype AccountKeyLength = sizeof(Keys::AccountKey) - 1;

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

bool isHex(const QString &text)
{
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return !text.isEmpty() && text.size() % 2 == 0;
}

// One "<prefix><iterations>$<salt>$<value>" part of a field.
struct DerivedPart
{
    int iterations = 0;
    QByteArray salt;
    QByteArray value;
};

bool parsePart(const QString &text, QLatin1String prefix, qsizetype valueBytes, DerivedPart *part)
{
    if (!text.startsWith(prefix))
        return false;
    const QStringList pieces = text.mid(prefix.size()).split(QLatin1Char('$'));
    if (pieces.size() != 3 || !isHex(pieces[1]) || !isHex(pieces[2]))
        return false;
    bool ok = false;
    part->iterations = pieces[0].toInt(&ok);
    if (!ok || part->iterations < 1 || part->iterations > MaxHashIterations)
        return false;
    part->salt = QByteArray::fromHex(pieces[1].toLatin1());
    part->value = QByteArray::fromHex(pieces[2].toLatin1());
    // A shortened value would still match its own prefix.
    return part->value.size() == valueBytes;
}

QString formatPart(QLatin1String prefix, int iterations, const QByteArray &salt, const QByteArray &value)
{
    return prefix + QString::number(iterations) + QLatin1Char('$') + QString::fromLatin1(salt.toHex())
        + QLatin1Char('$') + QString::fromLatin1(value.toHex());
}

// The verifier and the wrapped key of a field; the key part may be missing.
std::pair<QString, QString> splitField(const QString &stored)
{
    const qsizetype at = stored.indexOf(KeyPrefix);
    if (at < 0)
        return {stored, QString()};
    return {stored.left(at), stored.mid(at)};
}

bool parseRecord(const QString &piece, Account *account)
{
    const QStringList fields = piece.split(FieldSeparator);
    if (fields.size() != 3)
        return false;
    // The ID becomes a folder name: anything but letters and digits is a damaged record.
    if (fields[0].isEmpty() || !IsAccountText(fields[0]))
        return false;
    bool ok = false;
    const qint32 reserved = fields[2].toInt(&ok);
    if (!ok)
        return false;
    *account = Account{fields[0], fields[1], reserved};
    return true;
}

} // namespace

bool IsAccountText(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), isAsciiLetterOrDigit);
}

QString HashPassword(const QString &password, int iterations)
{
    const QByteArray salt = RandomBytes(SaltBytes);
    return formatPart(HashPrefix, iterations, salt, DerivePasswordKey(password, salt, iterations, HashBytes));
}

QString WrapDatabaseKey(const QString &password, const QByteArray &key, int iterations)
{
    const QByteArray salt = RandomBytes(SaltBytes);
    const QByteArray wrapped = WrapKey(DerivePasswordKey(password, salt, iterations), key);
    if (wrapped.size() != WrappedKeyBytes)
        return {};
    return formatPart(KeyPrefix, iterations, salt, wrapped);
}

bool IsPlainPassword(const QString &stored)
{
    return stored.size() <= MaxPasswordLength && IsAccountText(stored) && stored == stored.toLower();
}

bool VerifyPassword(const QString &typed, const QString &stored)
{
    if (IsPlainPassword(stored))
        return SameBytes(typed.toUtf8(), stored.toUtf8());
    DerivedPart verifier;
    if (!parsePart(splitField(stored).first, HashPrefix, HashBytes, &verifier))
        return false;
    return SameBytes(DerivePasswordKey(typed, verifier.salt, verifier.iterations, HashBytes), verifier.value);
}

QByteArray UnwrapDatabaseKey(const QString &typed, const QString &stored)
{
    DerivedPart wrapped;
    if (!parsePart(splitField(stored).second, KeyPrefix, WrappedKeyBytes, &wrapped))
        return {};
    return UnwrapKey(DerivePasswordKey(typed, wrapped.salt, wrapped.iterations), wrapped.value);
}

bool NeedsRehash(const QString &stored)
{
    const auto [verifierText, keyText] = splitField(stored);
    DerivedPart verifier;
    DerivedPart key;
    return !parsePart(verifierText, HashPrefix, HashBytes, &verifier)
        || !parsePart(keyText, KeyPrefix, WrappedKeyBytes, &key)
        || verifier.iterations < PasswordHashIterations || key.iterations < PasswordHashIterations;
}

AccountList AccountList::parse(const QString &accountText)
{
    AccountList list;
    if (accountText.size() <= AccountKeyLength)
        return list;
    QStringList pieces = accountText.mid(AccountKeyLength).split(RecordEnd);
    pieces.removeLast(); // what follows the last "\" is not a record
    for (const QString &piece : std::as_const(pieces)) {
        Account account;
        if (parseRecord(piece, &account))
            list.m_accounts.append(account);
    }
    return list;
}

AccountList AccountList::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString scrambled = QString::fromLatin1(file.readAll());
    scrambled.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return parse(UnscrambleText(scrambled));
}

QString AccountList::toText() const
{
    QString text = QLatin1String(Keys::AccountKey);
    for (const Account &a : m_accounts) {
        text += a.userId + FieldSeparator + a.password + FieldSeparator
            + QString::number(a.reserved) + RecordEnd;
    }
    return text;
}

bool AccountList::save(const QString &path)
{
    for (Account &a : m_accounts) {
        if (IsPlainPassword(a.password))
            a.password = HashPassword(a.password);
    }
    return WriteWholeFile(path, ScrambleText(toText()).toLatin1() + "\r\n");
}

QStringList AccountList::userIds() const
{
    QStringList ids;
    for (const Account &a : m_accounts)
        ids.append(a.userId);
    return ids;
}

qsizetype AccountList::indexOf(const QString &userId) const
{
    for (qsizetype i = 0; i < m_accounts.size(); ++i) {
        if (m_accounts[i].userId.compare(userId, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void AccountList::add(const QString &userId, const QString &password, const QByteArray &databaseKey)
{
    m_accounts.append(Account{userId, HashPassword(password) + WrapDatabaseKey(password, databaseKey), 0});
}

void AccountList::remove(const QString &userId)
{
    m_accounts.removeIf([&](const Account &a) {
        return a.userId.compare(userId, Qt::CaseInsensitive) == 0;
    });
}

bool AccountList::changePassword(const QString &userId, const QString &oldPassword, const QString &newPassword)
{
    const qsizetype i = indexOf(userId);
    if (i < 0 || !VerifyPassword(oldPassword, m_accounts[i].password))
        return false;
    // An account that never logged in since keys came in has none yet; its login makes one.
    const QByteArray key = UnwrapDatabaseKey(oldPassword, m_accounts[i].password);
    m_accounts[i].password = HashPassword(newPassword) + (key.isEmpty() ? QString() : WrapDatabaseKey(newPassword, key));
    return true;
}

bool AccountList::setSecrets(const QString &userId, const QString &password, const QByteArray &databaseKey)
{
    const qsizetype i = indexOf(userId);
    if (i < 0)
        return false;
    m_accounts[i].password = HashPassword(password) + WrapDatabaseKey(password, databaseKey);
    return true;
}

bool AccountList::verify(const QString &userId, const QString &typed) const
{
    const qsizetype i = indexOf(userId);
    return i >= 0 && VerifyPassword(typed, m_accounts[i].password);
}

QString AccountList::storedPassword(const QString &userId) const
{
    const qsizetype i = indexOf(userId);
    return i >= 0 ? m_accounts[i].password : QString();
}
