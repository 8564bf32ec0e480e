#include "store/sitedatabase.h"

#include "app/constants.h"
#include "app/modDecrear.h"
#include "store/sqlcipher.h"

#include <QFile>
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

} // namespace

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

QByteArray DatabaseKey(const QString &userId)
{
    return DatabasePassword(userId).toUtf8();
}

bool CreateSiteDatabase(const QString &path, const QString &userId)
{
    Sql::Connection db;
    if (!db.open(path, DatabaseKey(userId), Sql::Connection::OpenMode::CreateNew))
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

bool CompactSiteDatabase(const QString &userId)
{
    const QString source = UserPaths::siteDatabase(userId);
    const QString buffer = UserPaths::compactBuffer();
    if (!QFile::exists(source))
        return false;
    // A buffer still there is a copy from an attempt whose rename never happened; the
    // database itself is whole, so the stale copy goes rather than blocking every later
    // compaction.
    removeDatabaseFile(buffer);
    if (!CompactDatabase(source, buffer, DatabaseKey(userId)))
        return false;
    if (renameOver(buffer, source))
        return true;
    removeDatabaseFile(buffer);
    return false;
}
