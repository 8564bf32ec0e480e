#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class SiteStore;

// The site record as the site information panel reads and writes it.

inline constexpr int LoginFieldCount = 6;
// The memo is stored clipped to this many bytes of the Japanese code page.
inline constexpr int MemoByteLimit = 1000;

// Record fields behind txtLoginData(0) … (5): UserID, Password, Email, Other1, Other2, Other3.
const QStringList &LoginFieldNames();

// Stored form of a credential: the empty value stays empty, any other is scrambled with
// the site key in front. Reading drops the five key characters without checking them.
QString StoredCredential(const QString &value);
QString ReadCredential(const QString &stored);

// What the panel shows of one site, credentials already read back.
struct SiteInfoData
{
    QString url;
    QString siteName;
    QString autoInput;
    QStringList loginData; // LoginFieldCount values
    QString memo;          // lines end in "\n"
};

// The site behind a node key ("US42": a user site, "OS42": a preset one); nullopt when
// the key names no such record.
std::optional<SiteInfoData> ReadSiteInfo(SiteStore &store, const QString &key);

// Stores one field of the site named by the key (the ID from the third character on) and
// stamps LastUpDate with the day. False when the record is missing or the field unknown.
bool SaveSiteField(SiteStore &store, const QString &key, const QString &field, const QString &value,
                   bool scrambled, const QDate &today = QDate::currentDate());
// Stores one Boolean field; LastUpDate stays.
bool SaveSiteFlag(SiteStore &store, const QString &key, const QString &field, bool value);

// "YYYY/MM/DD".
QString UpdateStamp(const QDate &day);

// Flg: true when the login texts hold anything but blanks.
bool LoginDataRegistered(const QStringList &loginTexts);

// The memo box's text as stored: CR LF line ends, trimmed, clipped to MemoByteLimit bytes.
QString MemoToStore(const QString &boxText);
// A stored memo as the box shows it.
QString MemoToShow(const QString &stored);

// The data server's page about one site: base + "ServerData/html/info" + ID / 100 +
// "/info" + ID + ".html".
QString SiteInfoPageAddress(const QString &base, int siteId);
// The data server's base address (a build setting), ending with "/".
QString DataServerAddress();
