#include "app/userdata.h"

#include "app/accountlist.h"
#include "app/modDecrear.h"
#include "app/usersettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Read-only folders would keep their contents from being removed. Links are left
// alone so that nothing outside the folder changes.
void makeWritable(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return;
    if (!info.isDir()) {
        QFile::setPermissions(path, info.permissions() | QFile::WriteOwner);
        return;
    }
    QFile::setPermissions(path, info.permissions() | QFile::ReadOwner | QFile::WriteOwner
                                    | QFile::ExeOwner);
    const QStringList entries = QDir(path).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries)
        makeWritable(path + QLatin1Char('/') + entry);
}

} // namespace

QStringList InitialSettingsLines()
{
    return {
        QStringLiteral("[FormSize]"),
        QStringLiteral("BottomArea = 1"),
        QStringLiteral("LeftArea = 1"),
        QStringLiteral("RightArea = 1"),
        QStringLiteral("CenterAreaTab = 1"),
        QStringLiteral("LAWidth = 2760"),
        QStringLiteral("BAHeight = 1605"),
        QStringLiteral("RAWidth = 2460"),
        QStringLiteral("meWinSt = 2"),
        QStringLiteral("[LeftArea]"),
        QStringLiteral("Stste = 2"),
        QStringLiteral("[SimpleMode]"),
        QStringLiteral("wintop = 1"),
        QStringLiteral("meWinSt = 0"),
        QStringLiteral("meW = 4065"),
        QStringLiteral("meH = 7950"),
        QStringLiteral("meL = 735"),
        QStringLiteral("meT = 780"),
        QStringLiteral("winState = 2"),
        QStringLiteral("winLS = 0"),
    };
}

bool RemoveUserData(const QString &userId)
{
    // An empty or odd ID would name the data folder itself or a folder outside it.
    if (userId.isEmpty() || !IsAccountText(userId))
        return false;
    const QString folder = UserPaths::userFolder(userId);
    if (!QFileInfo::exists(folder))
        return true;
    makeWritable(folder);
    return QDir(folder).removeRecursively();
}

int ReadLoginCounter(const QString &settingsPath)
{
    const int counter = UserSettings(settingsPath).number(Settings::LoginCounter);
    return counter > 0 ? counter : 0;
}
