#include "store/userdatabase.h"

#include "app/codepage.h"
#include "app/modDecrear.h"
#include "app/userdata.h"
#include "app/usersettings.h"
#include "store/sitedatabase.h"

#include <QFileInfo>

void CreateUserData(const QString &userId)
{
    MakePrivateFolder(UserPaths::dataFolder());
    MakePrivateFolder(UserPaths::userFolder(userId));
    const QString database = UserPaths::siteDatabase(userId);
    if (QFileInfo::exists(database))
        return;
    CreateSiteDatabase(database, userId);
    WriteWholeFile(UserPaths::settings(userId), CodePage::encodeLines(InitialSettingsLines()));
}

int CountLogin(const QString &userId, const QString &settingsPath)
{
    int counter = ReadLoginCounter(settingsPath);
    if (counter > LoginsBetweenCompactions) {
        CompactSiteDatabase(userId);
        counter = 0;
    }
    UserSettings(settingsPath).setNumber(Settings::LoginCounter, counter + 1);
    return counter + 1;
}
