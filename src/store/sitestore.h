#pragma once

#include "store/idallocator.h"
#include "store/sqlcipher.h"
#include "store/statementcache.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

// Text fields read NULL as a null QString (so isEmpty() holds) and a stored empty text
// as an empty, non-null one; number fields read NULL as 0 and Flg as false.

// One row of TBFolderData.
struct FolderRecord
{
    int FolderID = 0;
    int Type = 1;
    QString FolderName;
    int Parent = 0;
    int Sort = 0;
    bool Flg = true;

    friend bool operator==(const FolderRecord &, const FolderRecord &) = default;
};

// One row of TBSiteData.
struct SiteRecord
{
    int SiteID = 0;
    int Type = 1;
    int FolderID = 0;
    QString SiteName;
    QString SiteURL;
    QString Comment;
    QString UserID;
    QString Password;
    QString Other1;
    QString Other2;
    QString Other3;
    QString Email;
    QString AutoInput;
    QString LastUpDate;
    int Sort = 0;
    bool Flg = true;

    friend bool operator==(const SiteRecord &, const SiteRecord &) = default;
};

// One row of QBAllSite. FolderName is null and FolderSort empty when the site's folder
// does not exist (or the site is at the top level).
struct AllSiteRow
{
    int SiteID = 0;
    QString FolderName;
    std::optional<int> FolderSort; // TBFolderData_Sort
    QString SiteName;
    QString SiteURL;
    QString UserID;
    QString Password;
    QString Email;
    QString Other1;
    QString Other2;
    QString Other3;
    int SiteSort = 0; // TBSiteData_Sort
    QString Comment;
};

// What the site tree shows of one folder or site: its ID, name and place (a folder's
// Parent, a site's FolderID).
struct TreeEntryRow
{
    int id = 0;
    QString name;
    int parent = 0;
};

// One open connection to a user's site database. Every window that works on the site
// book holds its own; several may be open on one file at once.
class SiteStore
{
public:
    // nullptr when the file is missing, damaged or the key (as SQLCipher takes it) does
    // not fit.
    static std::unique_ptr<SiteStore> Open(const QString &path, const QByteArray &key);

    static const QStringList &folderColumns();
    static const QStringList &siteColumns();

    // In the order of the stored queries QBUFolder / QBUSite / QBAllSite.
    QList<FolderRecord> userFolders();
    QList<SiteRecord> userSites();
    QList<AllSiteRow> allSites();
    // The same user folders and sites, in the same orders, with only what the tree shows.
    QList<TreeEntryRow> treeFolders();
    QList<TreeEntryRow> treeSites();

    // Children of one folder (0 = top level), by Sort, then ID.
    QList<FolderRecord> foldersInFolder(int parent);
    QList<SiteRecord> sitesInFolder(int folderId);

    std::optional<FolderRecord> folder(int folderId);
    std::optional<SiteRecord> site(int siteId);

    // The preset sites (Type 0), by SiteID.
    QList<SiteRecord> presetSites();
    // Every FolderID or SiteID in use, ascending.
    QList<int> folderIds();
    QList<int> siteIds();

    // Sites whose SiteURL contains the text, ignoring ASCII letter case, by SiteID.
    QList<SiteRecord> sitesWithUrlContaining(const QString &text);
    // Sites whose SiteURL starts with the text, ignoring ASCII letter case, by Sort.
    QList<SiteRecord> sitesWithUrlStartingWith(const QString &prefix);

    // Fail when the ID is taken.
    bool insertFolder(const FolderRecord &folder);
    bool insertSite(const SiteRecord &site);

    // Each returns true when the row exists and was stored.
    bool setFolderParent(int folderId, int parent);
    bool setFolderSort(int folderId, int sort);
    bool setFolderName(int folderId, const QString &name);
    bool setSiteFolder(int siteId, int folderId);
    bool setSiteSort(int siteId, int sort);
    bool setSiteName(int siteId, const QString &name);
    // field is one of siteColumns() except SiteID (letter case ignored); anything else
    // is refused. A null QVariant or null QString stores NULL.
    bool setSiteField(int siteId, const QString &field, const QVariant &value);

    bool deleteFolder(int folderId);
    bool deleteSite(int siteId);

    // The ID for a new row of table: "TBFolderData" with "FolderID" or "TBSiteData" with
    // "SiteID"; 0 for any other pair or on error. The smallest positive ID not in use.
    // The used IDs are read once and then followed through this connection's own
    // inserts and deletes until another connection commits or a transaction rolls back,
    // so asking once per inserted row stays cheap.
    int NextFreeId(const QString &table, const QString &field);

    // Groups many changes into one write; rolled back unless committed.
    Sql::Transaction transaction() { return Sql::Transaction(m_db); }

    Sql::Connection &connection() { return m_db; }
    QString lastError() const { return m_db.lastError(); }

    ~SiteStore();
    SiteStore(const SiteStore &) = delete;
    SiteStore &operator=(const SiteStore &) = delete;

private:
    explicit SiteStore(Sql::Connection &&db);

    struct IdTracker
    {
        IdAllocator ids;
        bool loaded = false;
    };

    static void rowChanged(void *self, int operation, const char *database, const char *table,
                           qint64 rowid);
    static void rolledBack(void *self);
    void forgetIds();
    qint64 dataVersion();
    int nextFreeId(IdTracker &tracker, const QString &usedIdsSql);
    void ensureIndexes();
    QList<TreeEntryRow> readTreeRows(const QString &sql);

    QList<FolderRecord> readFolders(Sql::Statement &query);
    QList<SiteRecord> readSites(Sql::Statement &query);
    bool update(const QString &sql, int id, const QVariant &value);

    Sql::Connection m_db;
    Sql::StatementCache m_statements{m_db};
    IdTracker m_folderIds;
    IdTracker m_siteIds;
    qint64 m_idsDataVersion = -1;
    qint64 m_hookedChanges = 0;
    qint64 m_unseenChanges = -1;
};
