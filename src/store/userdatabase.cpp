#include "store/userdatabase.h"

#include "app/accountlist.h"
#include "app/codepage.h"
#include "app/modDecrear.h"
#include "app/passwordcrypto.h"
#include "app/userdata.h"
#include "app/usersettings.h"

#include <QFileInfo>

void CreateUserData(const QString &userId, const QByteArray &key)
{
    MakePrivateFolder(UserPaths::dataFolder());
    MakePrivateFolder(UserPaths::userFolder(userId));
    const QString database = UserPaths::siteDatabase(userId);
    if (QFileInfo::exists(database))
        return;
    CreateSiteDatabase(database, key);
    WriteWholeFile(UserPaths::settings(userId), CodePage::encodeLines(InitialSettingsLines()));
}

bool AddAccount(AccountList &accounts, const QString &userId, const QString &password)
{
    const QByteArray key = RandomBytes(DatabaseKeyBytes);
    if (key.isEmpty())
        return false;
    MakePrivateFolder(UserPaths::dataFolder());
    AccountList updated = accounts;
    updated.add(userId, password, key);
    if (!updated.save(UserPaths::accountList()))
        return false;
    accounts = updated;
    CreateUserData(userId, SqlCipherKey(key));
    return true;
}

SiteBookUnlock UnlockSiteBook(AccountList &accounts, const QString &userId, const QString &password)
{
    const QString stored = accounts.storedPassword(userId);
    QByteArray rawKey = UnwrapDatabaseKey(password, stored);
    const bool keyIsNew = rawKey.isEmpty();
    if (keyIsNew)
        rawKey = RandomBytes(DatabaseKeyBytes);
    bool keyIsKept = !keyIsNew;
    if (!rawKey.isEmpty() && (keyIsNew || NeedsRehash(stored))) {
        AccountList updated = accounts;
        updated.setSecrets(userId, password, rawKey);
        if (updated.save(UserPaths::accountList())) {
            accounts = updated;
            keyIsKept = true;
        }
    }

    SiteBookUnlock unlock;
    // A key that only this process knows must never encrypt the database.
    unlock.key = keyIsKept ? SqlCipherKey(rawKey) : LegacyDatabaseKey(userId);
    unlock.opening = OpenSiteBookAtLogin(userId, unlock.key, &unlock.setAsidePath);
    return unlock;
}

int CountLogin(const QString &userId, const QString &settingsPath, const QByteArray &key)
{
    int counter = ReadLoginCounter(settingsPath);
    if (counter > LoginsBetweenCompactions) {
        CompactSiteDatabase(userId, key);
        counter = 0;
    }
    UserSettings(settingsPath).setNumber(Settings::LoginCounter, counter + 1);
    return counter + 1;
}
