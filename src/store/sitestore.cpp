/*
 * Wraps one open SQLCipher connection to a user's site database. Open makes it, and the
 * constructor installs SQLite update and rollback hooks and adds the indexes. Readers run
 * statements obtained through m_statements and map rows to records with helpers that depend on
 * column order. Writers bind parameters and succeed only when a row changed. The update hook keeps
 * a per-table ID tracker current, so NextFreeId can return the lowest free FolderID or SiteID
 * without rescanning; data_version checks, change-count checks and rollbacks make it reread the
 * IDs.
 */
#include "store/sitestore.h"

#include "store/sitedatabase.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

// NextFreeId compares callers' table names against these constants before it builds any SQL.
const QString FolderTable = QStringLiteral("TBFolderData");
const QString SiteTable = QStringLiteral("TBSiteData");

// Produces "SELECT FolderID, Type, ... FROM " for callers to append a table or view name; the
// column order is the one folderFromRow expects.
QString selectFolders()
{
    return QStringLiteral("SELECT ") + SiteStore::folderColumns().join(QStringLiteral(", "))
        + QStringLiteral(" FROM ");
}

QString selectSites()
{
    return QStringLiteral("SELECT ") + SiteStore::siteColumns().join(QStringLiteral(", "))
        + QStringLiteral(" FROM ");
}

// Columns in the order of folderColumns().
FolderRecord folderFromRow(const Sql::Statement &row)
{
    FolderRecord f;
    f.FolderID = row.integer(0);
    f.Type = row.integer(1);
    f.FolderName = row.text(2);
    f.Parent = row.integer(3);
    f.Sort = row.integer(4);
    // Flg is stored as an integer; any nonzero value reads as true.
    f.Flg = row.int64(5) != 0;
    return f;
}

// Columns in the order of siteColumns().
SiteRecord siteFromRow(const Sql::Statement &row)
{
    SiteRecord s;
    s.SiteID = row.integer(0);
    s.Type = row.integer(1);
    s.FolderID = row.integer(2);
    s.SiteName = row.text(3);
    s.SiteURL = row.text(4);
    s.Comment = row.text(5);
    s.UserID = row.text(6);
    s.Password = row.text(7);
    s.Other1 = row.text(8);
    s.Other2 = row.text(9);
    s.Other3 = row.text(10);
    s.Email = row.text(11);
    s.AutoInput = row.text(12);
    s.LastUpDate = row.text(13);
    s.Sort = row.integer(14);
    s.Flg = row.int64(15) != 0;
    return s;
}

// Columns in the order of the SELECT in allSites. A site whose folder is missing has null folder
// columns from the LEFT JOIN, so FolderSort then keeps its default.
AllSiteRow allSiteFromRow(const Sql::Statement &row)
{
    AllSiteRow r;
    r.SiteID = row.integer(0);
    r.FolderName = row.text(1);
    if (!row.isNull(2))
        r.FolderSort = row.integer(2);
    r.SiteName = row.text(3);
    r.SiteURL = row.text(4);
    r.UserID = row.text(5);
    r.Password = row.text(6);
    r.Email = row.text(7);
    r.Other1 = row.text(8);
    r.Other2 = row.text(9);
    r.Other3 = row.text(10);
    r.SiteSort = row.integer(11);
    r.Comment = row.text(12);
    return r;
}

// Files made before these indexes existed gain them when opened. The first two serve
// the child lookups of tree edits; the tree ones hold the rows of QBUFolder and QBUSite
// in their order with what the tree shows, so a build reads neither credentials nor
// needs a sort.
const char *const IndexStatements[] = {
    "CREATE INDEX IF NOT EXISTS TBFolderData_Parent ON TBFolderData (Parent)",
    "CREATE INDEX IF NOT EXISTS TBSiteData_FolderID ON TBSiteData (FolderID)",
    "CREATE INDEX IF NOT EXISTS TBFolderData_Tree ON TBFolderData (Type, Sort, FolderID, Parent, FolderName)",
    "CREATE INDEX IF NOT EXISTS TBSiteData_Tree ON TBSiteData (Type, Sort, SiteID, FolderID, SiteName)",
};

// LIKE pattern that takes the text literally; '\' is the escape character.
QString likeLiteral(const QString &text)
{
    // Backslashes are doubled first so that the escapes added for % and _ are not escaped again;
    // "50%_a\b" becomes "50\%\_a\\b".
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped;
}

} // namespace

const QStringList &SiteStore::folderColumns()
{
    // Built once on first use; the index of each name is the column index read by folderFromRow.
    static const QStringList columns = {
        QStringLiteral("FolderID"), QStringLiteral("Type"), QStringLiteral("FolderName"),
        QStringLiteral("Parent"), QStringLiteral("Sort"), QStringLiteral("Flg"),
    };
    return columns;
}

const QStringList &SiteStore::siteColumns()
{
    // siteFromRow reads by these positions, and setSiteField skips entry 0, SiteID, so the key can
    // never be set.
    static const QStringList columns = {
        QStringLiteral("SiteID"), QStringLiteral("Type"), QStringLiteral("FolderID"),
        QStringLiteral("SiteName"), QStringLiteral("SiteURL"), QStringLiteral("Comment"),
        QStringLiteral("UserID"), QStringLiteral("Password"), QStringLiteral("Other1"),
        QStringLiteral("Other2"), QStringLiteral("Other3"), QStringLiteral("Email"),
        QStringLiteral("AutoInput"), QStringLiteral("LastUpDate"), QStringLiteral("Sort"),
        QStringLiteral("Flg"),
    };
    return columns;
}

SiteStore::SiteStore(Sql::Connection &&db)
    : m_db(std::move(db))
{
    // The hooks receive this as their context, so the store must stay at this address while they
    // are installed; Open therefore creates it on the heap.
    sqlite3_update_hook(m_db.handle(), &SiteStore::rowChanged, this);
    sqlite3_rollback_hook(m_db.handle(), &SiteStore::rolledBack, this);
    ensureIndexes();
}

SiteStore::~SiteStore()
{
    // Statements are released first, so that none outlives the connection it was prepared on.
    m_statements.clear();
    // Hooks are removed only while a connection handle exists.
    if (m_db.handle()) {
        sqlite3_update_hook(m_db.handle(), nullptr, nullptr);
        sqlite3_rollback_hook(m_db.handle(), nullptr, nullptr);
    }
}

void SiteStore::ensureIndexes()
{
    // Only speed depends on them: a file that cannot take them now still works.
    for (const char *statement : IndexStatements)
        m_db.execute(QString::fromLatin1(statement));
}

std::unique_ptr<SiteStore> SiteStore::Open(const QString &path, const QByteArray &key)
{
    Sql::Connection db;
    // Returns nullptr when the file does not open with this key.
    if (!db.open(path, key))
        return nullptr;
    return std::unique_ptr<SiteStore>(new SiteStore(std::move(db)));
}

QList<FolderRecord> SiteStore::readFolders(Sql::Statement &query)
{
    QList<FolderRecord> folders;
    while (query.next())
        folders.append(folderFromRow(query));
    return folders;
}

QList<SiteRecord> SiteStore::readSites(Sql::Statement &query)
{
    QList<SiteRecord> sites;
    while (query.next())
        sites.append(siteFromRow(query));
    return sites;
}

QList<FolderRecord> SiteStore::userFolders()
{
    // Reads Type 1 folders through the view, ordered by Sort and then FolderID.
    auto query = m_statements.use(selectFolders() + QStringLiteral("QBUFolder ORDER BY Sort, FolderID"));
    return readFolders(*query);
}

QList<SiteRecord> SiteStore::userSites()
{
    auto query = m_statements.use(selectSites() + QStringLiteral("QBUSite ORDER BY Sort, SiteID"));
    return readSites(*query);
}

// In ascending order SQLite sorts nulls first, so sites without an existing folder come before all
// others.
QList<AllSiteRow> SiteStore::allSites()
{
    auto query = m_statements.use(QStringLiteral(
        "SELECT SiteID, FolderName, TBFolderData_Sort, SiteName, SiteURL, UserID, Password,"
        " Email, Other1, Other2, Other3, TBSiteData_Sort, Comment FROM QBAllSite"
        " ORDER BY TBFolderData_Sort, TBSiteData_Sort"));
    QList<AllSiteRow> rows;
    while (query->next())
        rows.append(allSiteFromRow(*query));
    return rows;
}

QList<TreeEntryRow> SiteStore::readTreeRows(const QString &sql)
{
    auto query = m_statements.use(sql);
    QList<TreeEntryRow> rows;
    // Each row is id, name and parent folder, in the column order of the tree queries.
    while (query->next())
        rows.append({ query->integer(0), query->text(1), query->integer(2) });
    return rows;
}

// The rows of QBUFolder and QBUSite, read from the tables so that the tree indexes
// serve them in order.
QList<TreeEntryRow> SiteStore::treeFolders()
{
    return readTreeRows(QStringLiteral("SELECT FolderID, FolderName, Parent FROM TBFolderData WHERE Type = 1 ORDER BY Sort, FolderID"));
}

QList<TreeEntryRow> SiteStore::treeSites()
{
    // Same as treeFolders, but for sites; the third column is the folder the site belongs to.
    return readTreeRows(QStringLiteral("SELECT SiteID, SiteName, FolderID FROM TBSiteData WHERE Type = 1 ORDER BY Sort, SiteID"));
}

QList<FolderRecord> SiteStore::foldersInFolder(int parent)
{
    auto query = m_statements.use(selectFolders()
                                        + QStringLiteral("TBFolderData WHERE Parent = ? ORDER BY Sort, FolderID"));
    query->bind(1, parent);
    return readFolders(*query);
}

QList<SiteRecord> SiteStore::sitesInFolder(int folderId)
{
    auto query = m_statements.use(selectSites()
                                        + QStringLiteral("TBSiteData WHERE FolderID = ? ORDER BY Sort, SiteID"));
    query->bind(1, folderId);
    return readSites(*query);
}

std::optional<FolderRecord> SiteStore::folder(int folderId)
{
    auto query = m_statements.use(selectFolders() + QStringLiteral("TBFolderData WHERE FolderID = ?"));
    query->bind(1, folderId);
    // No row with that ID yields nullopt.
    if (!query->next())
        return std::nullopt;
    return folderFromRow(*query);
}

std::optional<SiteRecord> SiteStore::site(int siteId)
{
    auto query = m_statements.use(selectSites() + QStringLiteral("TBSiteData WHERE SiteID = ?"));
    query->bind(1, siteId);
    if (!query->next())
        return std::nullopt;
    return siteFromRow(*query);
}

QList<SiteRecord> SiteStore::presetSites()
{
    // Prepared directly instead of through m_statements, so the statement is finalized when
    // readSites returns.
    Sql::Statement query = m_db.prepare(selectSites() + QStringLiteral("TBSiteData WHERE Type = 0 ORDER BY SiteID"));
    return readSites(query);
}

namespace {
// Takes the statement by value, so it ends with this function.
QList<int> readIds(Sql::Statement query)
{
    QList<int> ids;
    while (query.next())
        ids.append(query.integer(0));
    return ids;
}
} // namespace

QList<int> SiteStore::folderIds()
{
    return readIds(m_db.prepare(QStringLiteral("SELECT FolderID FROM TBFolderData ORDER BY FolderID")));
}

QList<int> SiteStore::siteIds()
{
    return readIds(m_db.prepare(QStringLiteral("SELECT SiteID FROM TBSiteData ORDER BY SiteID")));
}

QList<SiteRecord> SiteStore::sitesWithUrlContaining(const QString &text)
{
    auto query = m_statements.use(selectSites()
                                        + QStringLiteral("TBSiteData WHERE SiteURL LIKE ? ESCAPE '\\' ORDER BY SiteID"));
    // Text "a_b" binds "%a\_b%", so the underscore matches only itself. Empty text matches every
    // non-null URL.
    query->bind(1, QLatin1Char('%') + likeLiteral(text) + QLatin1Char('%'));
    return readSites(*query);
}

QList<SiteRecord> SiteStore::sitesWithUrlStartingWith(const QString &prefix)
{
    auto query = m_statements.use(selectSites()
                                        + QStringLiteral("TBSiteData WHERE SiteURL LIKE ? ESCAPE '\\' ORDER BY Sort, SiteID"));
    query->bind(1, likeLiteral(prefix) + QLatin1Char('%'));
    return readSites(*query);
}

bool SiteStore::insertFolder(const FolderRecord &f)
{
    auto insert = m_statements.use(QStringLiteral(
        "INSERT INTO TBFolderData (FolderID, Type, FolderName, Parent, Sort, Flg) VALUES (?, ?, ?, ?, ?, ?)"));
    // Bind order follows the placeholders. The caller chooses the ID, typically from NextFreeId; a
    // duplicate ID violates the primary key and exec fails.
    insert->bind(1, f.FolderID).bind(2, f.Type).bind(3, f.FolderName).bind(4, f.Parent).bind(5, f.Sort).bind(6, f.Flg);
    return insert->exec();
}

bool SiteStore::insertSite(const SiteRecord &s)
{
    auto insert = m_statements.use(QStringLiteral(
        "INSERT INTO TBSiteData (SiteID, Type, FolderID, SiteName, SiteURL, Comment, UserID, Password,"
        " Other1, Other2, Other3, Email, AutoInput, LastUpDate, Sort, Flg)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Sixteen values, bound in the column order of the INSERT.
    insert->bind(1, s.SiteID).bind(2, s.Type).bind(3, s.FolderID).bind(4, s.SiteName).bind(5, s.SiteURL)
        .bind(6, s.Comment).bind(7, s.UserID).bind(8, s.Password).bind(9, s.Other1).bind(10, s.Other2)
        .bind(11, s.Other3).bind(12, s.Email).bind(13, s.AutoInput).bind(14, s.LastUpDate)
        .bind(15, s.Sort).bind(16, s.Flg);
    return insert->exec();
}

bool SiteStore::update(const QString &sql, int id, const QVariant &value)
{
    auto statement = m_statements.use(sql);
    statement->bind(1, value).bind(2, id);
    // Checking changes() makes an update of a nonexistent ID return false even though the
    // statement ran. The value is bound first and the id second, to match "SET … = ? WHERE … = ?".
    return statement->exec() && m_db.changes() > 0;
}

bool SiteStore::setFolderParent(int folderId, int parent)
{
    return update(QStringLiteral("UPDATE TBFolderData SET Parent = ? WHERE FolderID = ?"), folderId, parent);
}

bool SiteStore::setFolderSort(int folderId, int sort)
{
    return update(QStringLiteral("UPDATE TBFolderData SET Sort = ? WHERE FolderID = ?"), folderId, sort);
}

bool SiteStore::setFolderName(int folderId, const QString &name)
{
    return update(QStringLiteral("UPDATE TBFolderData SET FolderName = ? WHERE FolderID = ?"), folderId, name);
}

bool SiteStore::setSiteFolder(int siteId, int folderId)
{
    return update(QStringLiteral("UPDATE TBSiteData SET FolderID = ? WHERE SiteID = ?"), siteId, folderId);
}

bool SiteStore::setSiteSort(int siteId, int sort)
{
    return update(QStringLiteral("UPDATE TBSiteData SET Sort = ? WHERE SiteID = ?"), siteId, sort);
}

bool SiteStore::setSiteName(int siteId, const QString &name)
{
    return update(QStringLiteral("UPDATE TBSiteData SET SiteName = ? WHERE SiteID = ?"), siteId, name);
}

bool SiteStore::setSiteField(int siteId, const QString &field, const QVariant &value)
{
    // The column name in the SQL is always our own constant, never the caller's text.
    const QStringList &columns = siteColumns();
    // The match ignores case, but the SQL uses our spelling: "password" becomes "Password". An
    // unknown name returns false before any SQL runs.
    const auto known = std::find_if(columns.cbegin() + 1, columns.cend(), [&](const QString &column) {
        return column.compare(field, Qt::CaseInsensitive) == 0;
    });
    if (known == columns.cend())
        return false;
    return update(QStringLiteral("UPDATE TBSiteData SET ") + *known + QStringLiteral(" = ? WHERE SiteID = ?"),
                  siteId, value);
}

bool SiteStore::deleteFolder(int folderId)
{
    auto statement = m_statements.use(QStringLiteral("DELETE FROM TBFolderData WHERE FolderID = ?"));
    statement->bind(1, folderId);
    // False also when no row had that ID.
    return statement->exec() && m_db.changes() > 0;
}

bool SiteStore::deleteSite(int siteId)
{
    auto statement = m_statements.use(QStringLiteral("DELETE FROM TBSiteData WHERE SiteID = ?"));
    statement->bind(1, siteId);
    // False also when no row had that ID.
    return statement->exec() && m_db.changes() > 0;
}

void SiteStore::rowChanged(void *self, int operation, const char *database, const char *table, qint64 rowid)
{
    auto *store = static_cast<SiteStore *>(self);
    // Counted before any filtering, so the total can be compared with sqlite3_total_changes in
    // nextFreeId.
    ++store->m_hookedChanges;
    // Rows in attached databases, such as the one used by compaction, do not affect the trackers.
    if (qstrcmp(database, "main") != 0)
        return;
    IdTracker *tracker = qstrcmp(table, "TBSiteData") == 0 ? &store->m_siteIds
        : qstrcmp(table, "TBFolderData") == 0                ? &store->m_folderIds
                                                             : nullptr;
    // A tracker that is not loaded reads its IDs from the table on next use, so changes until then
    // need no tracking.
    if (!tracker || !tracker->loaded)
        return;
    // SiteID and FolderID are the tables' row IDs.
    if (operation == SQLITE_DELETE)
        tracker->ids.released(rowid);
    else
        tracker->ids.taken(rowid);
}

void SiteStore::rolledBack(void *self)
{
    // A rollback can undo rows the trackers already counted, so both trackers reread their IDs on
    // next use.
    static_cast<SiteStore *>(self)->forgetIds();
}

void SiteStore::forgetIds()
{
    m_folderIds.loaded = false;
    m_siteIds.loaded = false;
}

qint64 SiteStore::dataVersion()
{
    auto query = m_statements.use(QStringLiteral("PRAGMA data_version"));
    return query->next() ? query->int64(0) : -1;
}

int SiteStore::nextFreeId(IdTracker &tracker, const QString &usedIdsSql)
{
    // data_version moves when another connection commits; then the IDs read are stale.
    const qint64 version = dataVersion();
    if (version < 0 || version != m_idsDataVersion) {
        forgetIds();
        m_idsDataVersion = version;
    }
    // Rows changed without a word to the hook (DELETE without WHERE empties a table
    // that way) make the change counts part.
    const qint64 unseen = sqlite3_total_changes(m_db.handle()) - m_hookedChanges;
    // With 10 total changes and 7 hooked, 3 are unseen; if a later call finds 4, some change
    // bypassed the hook and the trackers reload.
    if (unseen != m_unseenChanges) {
        forgetIds();
        m_unseenChanges = unseen;
    }
    if (!tracker.loaded) {
        auto query = m_statements.use(usedIdsSql);
        QList<qint64> used;
        while (query->next())
            used.append(query->int64(0));
        // A failed read returns 0, an ID the allocator never gives out, and the tracker stays
        // unloaded.
        if (!query->ok())
            return 0;
        // reset drops any IDs below 1.
        tracker.ids.reset(used);
        tracker.loaded = true;
    }
    // The allocator works in qint64; the value is narrowed to the int used by the record IDs.
    return int(tracker.ids.next());
}

int SiteStore::NextFreeId(const QString &table, const QString &field)
{
    // The names in the SQL are always our own constants, never the caller's text.
    if (table == FolderTable && field == QLatin1String("FolderID"))
        return nextFreeId(m_folderIds, QStringLiteral("SELECT FolderID FROM TBFolderData"));
    // Any other table and field pair returns 0.
    if (table == SiteTable && field == QLatin1String("SiteID"))
        return nextFreeId(m_siteIds, QStringLiteral("SELECT SiteID FROM TBSiteData"));
    return 0;
}
