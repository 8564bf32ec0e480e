#include "store/sitedatabase.h"

#include "app/constants.h"
#include "app/modDecrear.h"
#include "store/sqlcipher.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

namespace {

// Column order and names are part of the file format: imports, exports and the
// views rely on them.
const char *const SchemaStatements[] = {
    "CREATE TABLE TBFolderData (FolderID INTEGER NOT NULL, Type INTEGER, FolderName TEXT,"
    " Parent INTEGER, Sort INTEGER, Flg INTEGER, CONSTRAINT FolderID PRIMARY KEY (FolderID))",

    "CREATE TABLE TBSiteData (SiteID INTEGER NOT NULL, Type INTEGER, FolderID INTEGER,"
    " SiteName TEXT, SiteURL TEXT, Comment TEXT, UserID TEXT, Password TEXT, Other1 TEXT,"
    " Other2 TEXT, Other3 TEXT, Email TEXT, AutoInput TEXT, LastUpDate TEXT, Sort INTEGER,"
    " Flg INTEGER, CONSTRAINT SiteID PRIMARY KEY (SiteID))",

    "CREATE VIEW QBOFolder AS SELECT TBFolderData.FolderID, TBFolderData.Type,"
    " TBFolderData.FolderName, TBFolderData.Parent, TBFolderData.Sort, TBFolderData.Flg"
    " FROM TBFolderData WHERE (((TBFolderData.Type) = 0))"
    " ORDER BY TBFolderData.Sort, TBFolderData.FolderID",

    "CREATE VIEW QBOSite AS SELECT TBSiteData.SiteID, TBSiteData.Type, TBSiteData.FolderID,"
    " TBSiteData.SiteName, TBSiteData.SiteURL, TBSiteData.Comment, TBSiteData.UserID,"
    " TBSiteData.Password, TBSiteData.Other1, TBSiteData.Other2, TBSiteData.Other3,"
    " TBSiteData.Email, TBSiteData.AutoInput, TBSiteData.LastUpDate, TBSiteData.Sort,"
    " TBSiteData.Flg FROM TBSiteData WHERE (((TBSiteData.Type) = 0))"
    " ORDER BY TBSiteData.Sort, TBSiteData.SiteID",

    "CREATE VIEW QBUFolder AS SELECT TBFolderData.FolderID, TBFolderData.Type,"
    " TBFolderData.FolderName, TBFolderData.Parent, TBFolderData.Sort, TBFolderData.Flg"
    " FROM TBFolderData WHERE (((TBFolderData.Type) = 1))"
    " ORDER BY TBFolderData.Sort, TBFolderData.FolderID",

    "CREATE VIEW QBUSite AS SELECT TBSiteData.SiteID, TBSiteData.Type, TBSiteData.FolderID,"
    " TBSiteData.SiteName, TBSiteData.SiteURL, TBSiteData.Comment, TBSiteData.UserID,"
    " TBSiteData.Password, TBSiteData.Other1, TBSiteData.Other2, TBSiteData.Other3,"
    " TBSiteData.Email, TBSiteData.AutoInput, TBSiteData.LastUpDate, TBSiteData.Sort,"
    " TBSiteData.Flg FROM TBSiteData WHERE (((TBSiteData.Type) = 1))"
    " ORDER BY TBSiteData.Sort, TBSiteData.SiteID",

    // SQLite has no RIGHT JOIN: the site table leads so every site is listed, with null
    // folder columns when its folder does not exist.
    "CREATE VIEW QBAllSite AS SELECT TBSiteData.SiteID, TBFolderData.FolderName,"
    " TBFolderData.Sort AS TBFolderData_Sort, TBSiteData.SiteName, TBSiteData.SiteURL,"
    " TBSiteData.UserID, TBSiteData.Password, TBSiteData.Email, TBSiteData.Other1,"
    " TBSiteData.Other2, TBSiteData.Other3, TBSiteData.Sort AS TBSiteData_Sort,"
    " TBSiteData.Comment FROM TBSiteData LEFT JOIN TBFolderData"
    " ON TBFolderData.FolderID = TBSiteData.FolderID"
    " ORDER BY TBFolderData.Sort, TBSiteData.Sort",
};

bool createSchema(Sql::Connection &db)
{
    Sql::Transaction transaction(db);
    if (!transaction.isActive())
        return false;
    for (const char *statement : SchemaStatements) {
        if (!db.execute(QString::fromLatin1(statement)))
            return false;
    }
    return transaction.commit();
}

bool renameOver(const QString &from, const QString &to)
{
    // rename(2) replaces the target atomically: the old database stays whole until the
    // new one has taken its name.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void removeDatabaseFile(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

bool opensWith(const QString &path, const QByteArray &key)
{
    Sql::Connection db;
    return db.open(path, key);
}

bool rekey(const QString &path, const QByteArray &oldKey, const QByteArray &newKey)
{
    {
        Sql::Connection db;
        if (!db.open(path, oldKey) || !db.rekey(newKey))
            return false;
    }
    return opensWith(path, newKey);
}

// "data.vds" becomes "data-unreadable-20261213-051500.vds" (a counter added when taken).
QString setAside(const QString &path)
{
    const QFileInfo info(path);
    const QString stem = info.dir().filePath(info.completeBaseName() + QStringLiteral("-unreadable-")
                                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString suffix = QLatin1Char('.') + info.suffix();
    QString target = stem + suffix;
    for (int n = 2; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++n)
        target = stem + QLatin1Char('-') + QString::number(n) + suffix;
    if (!QFile::rename(path, target))
        return {};
    // A journal belongs to the file it was written for.
    QFile::rename(path + QStringLiteral("-journal"), target + QStringLiteral("-journal"));
    return target;
}

} // namespace

QByteArray SqlCipherKey(const QByteArray &rawKey)
{
    return "x'" + rawKey.toHex().toUpper() + "'";
}

QString DatabasePasswordSuffix()
{
    return QSettings()
        .value(QStringLiteral("store/passwordSuffix"), QString::fromLatin1(Keys::DatabasePasswordSuffix))
        .toString();
}

QString DatabasePassword(const QString &userId)
{
    return userId + DatabasePasswordSuffix();
}

QByteArray LegacyDatabaseKey(const QString &userId)
{
    return DatabasePassword(userId).toUtf8();
}

bool CreateSiteDatabase(const QString &path, const QByteArray &key)
{
    Sql::Connection db;
    if (!db.open(path, key, Sql::Connection::OpenMode::CreateNew))
        return false;
    if (createSchema(db))
        return true;
    db.close();
    removeDatabaseFile(path);
    return false;
}

bool CompactDatabase(const QString &source, const QString &destination, const QByteArray &key)
{
    bool ok = false;
    {
        Sql::Connection db;
        if (!db.open(source, key))
            return false;
        // The destination is made here, so a failure below removes only our own file.
        Sql::Connection target;
        if (!target.open(destination, key, Sql::Connection::OpenMode::CreateNew))
            return false;
        target.close();

        Sql::Statement attach = db.prepare(QStringLiteral("ATTACH DATABASE ? AS compacted KEY ?"));
        attach.bind(1, destination).bindBlob(2, key);
        if (attach.exec()) {
            ok = db.prepare(QStringLiteral("SELECT sqlcipher_export('compacted')")).exec();
            ok = db.execute(QStringLiteral("DETACH DATABASE compacted")) && ok;
        }
    }
    // Only a copy that opens with the key is good enough to replace the original.
    Sql::Connection check;
    ok = ok && check.open(destination, key);
    check.close();
    if (!ok)
        removeDatabaseFile(destination);
    return ok;
}

bool CompactSiteDatabase(const QString &userId, const QByteArray &key)
{
    const QString source = UserPaths::siteDatabase(userId);
    const QString buffer = UserPaths::compactBuffer();
    if (!QFile::exists(source))
        return false;
    // A buffer still there is a copy from an attempt whose rename never happened; the
    // database itself is whole, so the stale copy goes rather than blocking every later
    // compaction.
    removeDatabaseFile(buffer);
    if (!CompactDatabase(source, buffer, key))
        return false;
    if (renameOver(buffer, source))
        return true;
    removeDatabaseFile(buffer);
    return false;
}

SiteBookOpening OpenSiteBookAtLogin(const QString &userId, const QByteArray &key, QString *setAsidePath)
{
    const QString path = UserPaths::siteDatabase(userId);
    if (!QFileInfo::exists(path)) {
        MakePrivateFolder(UserPaths::userFolder(userId));
        return CreateSiteDatabase(path, key) ? SiteBookOpening::Created : SiteBookOpening::Failed;
    }
    if (opensWith(path, key))
        return SiteBookOpening::Opened;
    // The old key is tried whenever the new one fails, so a re-key that never finished
    // is simply done again at the next login.
    const QByteArray oldKey = LegacyDatabaseKey(userId);
    if (opensWith(path, oldKey))
        return rekey(path, oldKey, key) ? SiteBookOpening::Rekeyed : SiteBookOpening::Failed;
    const QString aside = setAside(path);
    if (aside.isEmpty())
        return SiteBookOpening::Failed;
    if (setAsidePath)
        *setAsidePath = aside;
    return CreateSiteDatabase(path, key) ? SiteBookOpening::SetAside : SiteBookOpening::Failed;
}
