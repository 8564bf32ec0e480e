#include "app/accountlist.h"

#include "app/constants.h"
#include "app/modDecrear.h"
#include "app/modEncryption.h"

#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {

constexpr QLatin1Char RecordEnd('\\');
constexpr QLatin1Char FieldSeparator(',');
constexpr QLatin1String HashPrefix("$p$");
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;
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

// Takes as long for a near miss as for a wide one.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= char(a[i] ^ b[i]);
    return diff == 0;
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

QByteArray DerivePasswordKey(const QString &password, const QByteArray &salt, int iterations,
                             int keyLength)
{
    if (iterations < 1 || keyLength < 1)
        return {};
    // QPasswordDigestor gives the same result but sets up a new HMAC for every round,
    // which makes a single login take seconds; one reused HMAC is twenty times faster.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toUtf8());
    QByteArray key;
    for (quint32 block = 1; key.size() < keyLength; ++block) {
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        mac.reset();
        mac.addData(salt);
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int round = 1; round < iterations; ++round) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype i = 0; i < t.size(); ++i)
                t[i] = char(t[i] ^ u[i]);
        }
        key += t;
    }
    key.truncate(keyLength);
    return key;
}

QString HashPassword(const QString &password, int iterations)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          SaltBytes / int(sizeof(quint32)));
    const QByteArray key = DerivePasswordKey(password, salt, iterations, HashBytes);
    return HashPrefix + QString::number(iterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toHex()) + QLatin1Char('$') + QString::fromLatin1(key.toHex());
}

bool IsPlainPassword(const QString &stored)
{
    return stored.size() <= MaxPasswordLength && IsAccountText(stored) && stored == stored.toLower();
}

bool VerifyPassword(const QString &typed, const QString &stored)
{
    if (IsPlainPassword(stored))
        return sameBytes(typed.toUtf8(), stored.toUtf8());
    if (!stored.startsWith(HashPrefix))
        return false;
    const QStringList parts = stored.mid(HashPrefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3 || !isHex(parts[1]) || !isHex(parts[2]))
        return false;
    bool ok = false;
    const int iterations = parts[0].toInt(&ok);
    if (!ok || iterations < 1 || iterations > MaxHashIterations)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[1].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[2].toLatin1());
    // A shortened hash would still match its own prefix.
    if (expected.size() != HashBytes)
        return false;
    return sameBytes(DerivePasswordKey(typed, salt, iterations, HashBytes), expected);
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

void AccountList::add(const QString &userId, const QString &password)
{
    m_accounts.append(Account{userId, HashPassword(password), 0});
}

void AccountList::remove(const QString &userId)
{
    m_accounts.removeIf([&](const Account &a) {
        return a.userId.compare(userId, Qt::CaseInsensitive) == 0;
    });
}

bool AccountList::setPassword(const QString &userId, const QString &password)
{
    const qsizetype i = indexOf(userId);
    if (i < 0)
        return false;
    m_accounts[i].password = HashPassword(password);
    return true;
}

bool AccountList::verify(const QString &userId, const QString &typed) const
{
    const qsizetype i = indexOf(userId);
    return i >= 0 && VerifyPassword(typed, m_accounts[i].password);
}
