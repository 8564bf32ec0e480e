#include "siteinfo/siterecord.h"

#include "app/codepage.h"
#include "app/constants.h"
#include "app/modEncryption.h"
#include "store/sitestore.h"

namespace {

const QString SiteKey = QString::fromLatin1(Keys::SiteKey);
const QString CrLf = QStringLiteral("\r\n");

// The record ID of a node key; nullopt when the text from the third character on is no number.
std::optional<int> siteIdOf(const QString &key)
{
    bool ok = false;
    const int id = key.mid(2).toInt(&ok);
    return ok ? std::optional<int>(id) : std::nullopt;
}

// Type of the records a key's first letter stands for: U user (1), O preset (0).
std::optional<int> siteTypeOf(const QString &key)
{
    if (key.startsWith(QLatin1Char('U')))
        return 1;
    if (key.startsWith(QLatin1Char('O')))
        return 0;
    return std::nullopt;
}

} // namespace

const QStringList &LoginFieldNames()
{
    static const QStringList names = {
        QStringLiteral("UserID"), QStringLiteral("Password"), QStringLiteral("Email"),
        QStringLiteral("Other1"), QStringLiteral("Other2"), QStringLiteral("Other3"),
    };
    return names;
}

QString StoredCredential(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("") : ScrambleText(SiteKey + value);
}

QString ReadCredential(const QString &stored)
{
    return stored.isEmpty() ? QString() : UnscrambleText(stored).mid(SiteKey.size());
}

std::optional<SiteInfoData> ReadSiteInfo(SiteStore &store, const QString &key)
{
    const std::optional<int> id = siteIdOf(key);
    const std::optional<int> type = siteTypeOf(key);
    if (!id || !type)
        return std::nullopt;
    const std::optional<SiteRecord> record = store.site(*id);
    if (!record || record->Type != *type)
        return std::nullopt;

    SiteInfoData data;
    data.url = record->SiteURL;
    data.siteName = record->SiteName;
    data.autoInput = ReadCredential(record->AutoInput);
    for (const QString &stored : {record->UserID, record->Password, record->Email,
                                  record->Other1, record->Other2, record->Other3})
        data.loginData.append(ReadCredential(stored));
    data.memo = MemoToShow(ReadCredential(record->Comment));
    return data;
}

bool SaveSiteField(SiteStore &store, const QString &key, const QString &field, const QString &value,
                   bool scrambled, const QDate &today)
{
    const std::optional<int> id = siteIdOf(key);
    if (!id)
        return false;
    QString stored = value;
    if (value.isEmpty())
        stored = QStringLiteral("");
    else if (scrambled)
        stored = StoredCredential(value);

    Sql::Transaction transaction = store.transaction();
    if (!store.setSiteField(*id, field, stored)
        || !store.setSiteField(*id, QStringLiteral("LastUpDate"), UpdateStamp(today)))
        return false;
    return transaction.commit();
}

bool SaveSiteFlag(SiteStore &store, const QString &key, const QString &field, bool value)
{
    const std::optional<int> id = siteIdOf(key);
    return id && store.setSiteField(*id, field, value ? 1 : 0);
}

QString UpdateStamp(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy/MM/dd"));
}

bool LoginDataRegistered(const QStringList &loginTexts)
{
    return !loginTexts.join(QString()).trimmed().isEmpty();
}

QString MemoToStore(const QString &boxText)
{
    QString text = boxText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), CrLf);
    return ClipToBytes(text.trimmed(), MemoByteLimit);
}

QString MemoToShow(const QString &stored)
{
    QString text = stored;
    text.replace(CrLf, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString SiteInfoPageAddress(const QString &base, int siteId)
{
    QString address = base;
    if (!address.endsWith(QLatin1Char('/')))
        address += QLatin1Char('/');
    return address + QStringLiteral("ServerData/html/info") + QString::number(siteId / 100)
        + QStringLiteral("/info") + QString::number(siteId) + QStringLiteral(".html");
}

QString DataServerAddress()
{
    return QStringLiteral(VENDRASEL_DATA_SERVER);
}
