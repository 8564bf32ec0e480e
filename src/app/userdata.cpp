#include "app/userdata.h"

#include "app/accountlist.h"
#include "app/modDecrear.h"
#include "app/passwordcrypto.h"
#include "app/usersettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// A deleted account's folder waits under "<ID>.deleted-<12 hex digits>" in data/: a
// name no account can have, since IDs are letters and digits only.
const QString TombstoneMark = QStringLiteral(".deleted-");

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

QString newTombstonePath(const QString &userId)
{
    QString path;
    do {
        path = UserPaths::dataFolder() + userId + TombstoneMark
            + QString::fromLatin1(RandomBytes(6).toHex());
    } while (QFileInfo::exists(path) || QFileInfo(path).isSymLink());
    return path;
}

// A link goes alone; a folder with everything in it.
bool removeTombstone(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    makeWritable(path);
    return QDir(path).removeRecursively();
}

bool exists(const QString &path)
{
    return QFileInfo::exists(path) || QFileInfo(path).isSymLink();
}

QString withoutSlash(QString path)
{
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

// Moves the user's folder aside; an empty text when there is none. *moved is false
// when there is one that could not be moved.
QString moveUserFolderAside(const QString &userId, bool *moved)
{
    const QString folder = withoutSlash(UserPaths::userFolder(userId));
    *moved = true;
    if (!exists(folder))
        return {};
    const QString tombstone = newTombstonePath(userId);
    *moved = QFile::rename(folder, tombstone);
    return *moved ? tombstone : QString();
}

void removeDatabaseFile(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

// QSaveFile writes "<name>.XXXXXX" next to the file and renames it over the file.
void removeTemporaryFiles(const QString &folder, const QStringList &names)
{
    static const QRegularExpression temporary(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = temporary.match(entry.fileName());
        if (match.hasMatch() && names.contains(match.captured(1)) && !entry.isSymLink())
            QFile::remove(entry.filePath());
    }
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

bool ChangeAccountPassword(AccountList &accounts, const QString &userId, const QString &oldPassword,
                           const QString &newPassword)
{
    AccountList updated = accounts;
    if (!updated.changePassword(userId, oldPassword, newPassword) || !updated.save(UserPaths::accountList()))
        return false;
    accounts = updated;
    return true;
}

AccountDeletion DeleteAccount(AccountList &accounts, const QString &typedId)
{
    // The folder carries the letter case the account was created with.
    const qsizetype index = accounts.indexOf(typedId);
    const QString userId = index >= 0 ? accounts.accounts()[index].userId : typedId;
    if (userId.isEmpty() || !IsAccountText(userId))
        return AccountDeletion::FolderNotMoved;
    bool moved = false;
    const QString tombstone = moveUserFolderAside(userId, &moved);
    if (!moved)
        return AccountDeletion::FolderNotMoved;
    AccountList remaining = accounts;
    remaining.remove(userId);
    if (!remaining.save(UserPaths::accountList())) {
        if (!tombstone.isEmpty())
            QFile::rename(tombstone, withoutSlash(UserPaths::userFolder(userId)));
        return AccountDeletion::ListNotWritten;
    }
    accounts = remaining;
    if (!tombstone.isEmpty())
        removeTombstone(tombstone);
    for (const QString &folder : EngineProfileFolders(userId))
        if (exists(folder))
            removeTombstone(folder);
    return AccountDeletion::Deleted;
}

QString WebProfileStorageName(const QString &userId)
{
    return QStringLiteral("vendrasel-") + userId;
}

QStringList EngineProfileFolders(const QString &userId)
{
    const QString tail = QStringLiteral("/QtWebEngine/") + WebProfileStorageName(userId);
    return {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + tail,
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + tail};
}

bool RemoveUserData(const QString &userId)
{
    // An empty or odd ID would name the data folder itself or a folder outside it.
    if (userId.isEmpty() || !IsAccountText(userId))
        return false;
    bool moved = false;
    const QString tombstone = moveUserFolderAside(userId, &moved);
    return moved && (tombstone.isEmpty() || removeTombstone(tombstone));
}

void RemoveLeftovers()
{
    const QString data = UserPaths::dataFolder();
    const QFileInfoList entries = QDir(data).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                           | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        static const QRegularExpression tombstone(QStringLiteral("^[A-Za-z0-9]+\\.deleted-[0-9a-f]{12}$"));
        const QString name = entry.fileName();
        if (tombstone.match(name).hasMatch())
            removeTombstone(entry.filePath());
        else if (entry.isDir() && !entry.isSymLink() && IsAccountText(name))
            removeTemporaryFiles(entry.filePath(),
                                 {QStringLiteral("setting.ini"), QStringLiteral("userinfo.ini"),
                                  QStringLiteral("urlhistory.txt"), QStringLiteral("serchhistory.txt"),
                                  QStringLiteral("linklist.html")});
    }
    removeTemporaryFiles(data, {QStringLiteral("user.dat")});
    // Only a compaction in progress uses the buffer, and no other instance runs.
    removeDatabaseFile(UserPaths::compactBuffer());
}

int ReadLoginCounter(const QString &settingsPath)
{
    const int counter = UserSettings(settingsPath).number(Settings::LoginCounter);
    return counter > 0 ? counter : 0;
}
