/*
 * Tests the encrypted site database through SiteStore and the free functions around it. Covered
 * areas are the table and view schema, record round trips, ordered queries, key checks on open,
 * file encryption and permissions, ID allocation, indexes, field updates, URL search,
 * transactions, two connections on one file, and compaction. Each test builds its own TempSiteBook
 * and seeds rows with the folderRow, siteRow and fillIds helpers. It then checks results through
 * SiteStore's methods and also through raw SQL on store.connection(). initTestCase runs first and
 * moves QSettings to a temporary folder, so the password-suffix setting starts unset for every
 * slot.
 */
#include "support/tempsitebook.h"

#include "app/constants.h"
#include "app/modDecrear.h"
#include "app/passwordcrypto.h"
#include "store/sitedatabase.h"
#include "store/sitestore.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>

namespace {

QStringList columnsOf(SiteStore &store, const QString &name)
{
    // Names come from the test table, not from outside input.
    Sql::Statement query = store.connection().prepare(QStringLiteral("PRAGMA table_info(") + name + ')');
    QStringList columns;
    while (query.next())
        columns << query.text(1);
    return columns;
}

QStringList primaryKeyOf(SiteStore &store, const QString &table)
{
    // Column 5 of table_info is the primary-key position, zero for columns outside the key, so the
    // result lists the key columns in table column order.
    Sql::Statement query = store.connection().prepare(QStringLiteral("PRAGMA table_info(") + table + ')');
    QStringList key;
    while (query.next()) {
        if (query.integer(5) > 0)
            key << query.text(1);
    }
    return key;
}

// Reduces records to their IDs so order checks compare plain integer lists.
QList<int> folderIds(const QList<FolderRecord> &folders)
{
    QList<int> ids;
    for (const FolderRecord &f : folders)
        ids << f.FolderID;
    return ids;
}

QList<int> siteIds(const QList<SiteRecord> &sites)
{
    QList<int> ids;
    for (const SiteRecord &s : sites)
        ids << s.SiteID;
    return ids;
}

// Minimal folder named "F<id>"; Type, Sort and Parent decide which view and position the row gets,
// e.g. folderRow(3, 1, 2, 9) is folder "F3" with Type 1, Sort 2 and Parent 9, Flg left at the
// record's default.
FolderRecord folderRow(int id, int type, int sort, int parent = 0)
{
    FolderRecord f;
    f.FolderID = id;
    f.Type = type;
    f.FolderName = QStringLiteral("F%1").arg(id);
    f.Parent = parent;
    f.Sort = sort;
    return f;
}

// Minimal site named "S<id>"; the URL defaults to a null QString, which the URL search tests use
// for a site with no address.
SiteRecord siteRow(int id, int type, int sort, int folderId = 0, const QString &url = QString())
{
    SiteRecord s;
    s.SiteID = id;
    s.Type = type;
    s.Sort = sort;
    s.FolderID = folderId;
    s.SiteName = QStringLiteral("S%1").arg(id);
    s.SiteURL = url;
    return s;
}

// A site whose every field stresses storage: non-ASCII text, quotes and SQL text that would break
// string-built statements, a 300-character memo with CRLF, a 400-character user ID, and Other2
// empty while Other3 is null, so recordsRoundTrip can check the two stay distinct.
SiteRecord fullSite()
{
    SiteRecord s;
    s.SiteID = 7;
    s.FolderID = 3;
    s.SiteName = QStringLiteral("銀行");
    s.SiteURL = QStringLiteral("https://bank.example/login?a=1&b='2'");
    s.Comment = QString(300, QChar(u'メ')) + QStringLiteral("\r\nline two");
    s.UserID = QString(400, QLatin1Char('u'));
    s.Password = QStringLiteral("p'); DROP TABLE TBSiteData; --");
    s.Other1 = QStringLiteral("o1");
    s.Other2 = QStringLiteral("");
    s.Other3 = QString();
    s.Email = QStringLiteral("a@b.example");
    s.AutoInput = QStringLiteral("pattern");
    s.LastUpDate = QStringLiteral("2024/01/31");
    s.Sort = 4;
    s.Flg = true;
    return s;
}

// Inserts one minimal row per ID inside a single transaction; any table name other than
// TBFolderData goes to the site table. On the first failed insert it returns false and drops the
// transaction uncommitted, which rolls it back; an empty list commits nothing and succeeds.
bool fillIds(SiteStore &store, const QString &table, const QList<int> &ids)
{
    auto transaction = store.transaction();
    for (int id : ids) {
        const bool ok = table == QLatin1String("TBFolderData") ? store.insertFolder(folderRow(id, 1, 0))
                                                               : store.insertSite(siteRow(id, 1, 0));
        if (!ok)
            return false;
    }
    return transaction.commit();
}

// Inclusive on both ends: range(1, 3) gives 1, 2, 3, and from greater than to gives an empty list.
QList<int> range(int from, int to)
{
    QList<int> ids;
    for (int i = from; i <= to; ++i)
        ids << i;
    return ids;
}

// An unreadable or missing file gives an empty array, so before/after comparisons still run.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSiteStore : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the redirected settings path stays valid for every
    // slot.
    QTemporaryDir m_settingsDir;

private slots:
    void initTestCase()
    {
        // Keep the program-wide settings of this run away from the user's own.
        QVERIFY(m_settingsDir.isValid());
        // QSettings objects made after this call use the temporary folder, so each later
        // QSettings() in this file reads and writes there.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        // Starts from the built-in suffix even if the temporary folder already held an override.
        QSettings().remove(QStringLiteral("store/passwordSuffix"));
    }

    // Expected columns in exact order; the QBO and QBU views repeat their table's columns, while
    // QBAllSite joins both tables and names the two Sort columns by their table.
    void schemaColumns_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("columns");
        const QStringList folder = { "FolderID", "Type", "FolderName", "Parent", "Sort", "Flg" };
        const QStringList site = { "SiteID", "Type", "FolderID", "SiteName", "SiteURL", "Comment",
                                   "UserID", "Password", "Other1", "Other2", "Other3", "Email",
                                   "AutoInput", "LastUpDate", "Sort", "Flg" };
        QTest::newRow("TBFolderData") << "TBFolderData" << folder;
        QTest::newRow("TBSiteData") << "TBSiteData" << site;
        QTest::newRow("QBOFolder") << "QBOFolder" << folder;
        QTest::newRow("QBUFolder") << "QBUFolder" << folder;
        QTest::newRow("QBOSite") << "QBOSite" << site;
        QTest::newRow("QBUSite") << "QBUSite" << site;
        QTest::newRow("QBAllSite") << "QBAllSite"
                                   << QStringList{ "SiteID", "FolderName", "TBFolderData_Sort", "SiteName",
                                                   "SiteURL", "UserID", "Password", "Email", "Other1",
                                                   "Other2", "Other3", "TBSiteData_Sort", "Comment" };
    }

    void schemaColumns()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, columns);
        TempSiteBook book;
        QVERIFY(book.isValid());
        QCOMPARE(columnsOf(book.store(), name), columns);

        // The names a program sees from SELECT * are the same.
        Sql::Statement select = book.store().connection().prepare("SELECT * FROM " + name);
        QVERIFY(select.ok());
        QStringList selected;
        for (int i = 0; i < select.columnCount(); ++i)
            selected << select.columnName(i);
        QCOMPARE(selected, columns);
    }

    // Checks the key columns, and that a second insert with a taken ID fails instead of replacing
    // the row: the name "a" survives.
    void primaryKeys()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        QCOMPARE(primaryKeyOf(book.store(), "TBFolderData"), QStringList{ "FolderID" });
        QCOMPARE(primaryKeyOf(book.store(), "TBSiteData"), QStringList{ "SiteID" });
        QVERIFY(book.addFolder(1, "a"));
        QVERIFY(!book.addFolder(1, "again"));
        QVERIFY(book.addSite(1, "a"));
        QVERIFY(!book.addSite(1, "again"));
        QCOMPARE(book.store().folder(1)->FolderName, QStringLiteral("a"));
    }

    // Compares whole records with ==, then checks lengths and the null/empty difference that ==
    // alone might not show; missing IDs give an empty optional.
    void recordsRoundTrip()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        const SiteRecord site = fullSite();
        QVERIFY(book.store().insertSite(site));
        const auto read = book.store().site(site.SiteID);
        QVERIFY(read.has_value());
        QCOMPARE(*read, site);
        QCOMPARE(read->UserID.size(), 400);
        QVERIFY(!read->Other2.isNull());   // stored empty text
        QVERIFY(read->Other3.isNull());    // never set
        QVERIFY(read->Other3.isEmpty());

        // Parent 9 names no folder, yet the insert succeeds and the parent is read back as stored.
        QVERIFY(book.store().insertFolder(folderRow(3, 1, 2, 9)));
        QCOMPARE(*book.store().folder(3), folderRow(3, 1, 2, 9));
        QVERIFY(!book.store().folder(4).has_value());
        QVERIFY(!book.store().site(8).has_value());
    }

    // Type 1 rows appear in userFolders/userSites and the QBU views, Type 0 rows in the QBO views.
    // Order is Sort, then ID on ties: folders 9 (Sort 1), then 3 and 5 (both Sort 2) give 9, 3, 5;
    // sites 6 and 8 (Sort 0) then 2 (Sort 3) give 6, 8, 2.
    void typedViewsFilterAndOrder()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        SiteStore &store = book.store();
        for (const FolderRecord &f : { folderRow(5, 1, 2), folderRow(3, 1, 2), folderRow(9, 1, 1),
                                       folderRow(4, 0, 0), folderRow(1, 0, 5) })
            QVERIFY(store.insertFolder(f));
        for (const SiteRecord &s : { siteRow(8, 1, 0), siteRow(2, 1, 3), siteRow(6, 1, 0), siteRow(1, 0, 0) })
            QVERIFY(store.insertSite(s));

        QCOMPARE(folderIds(store.userFolders()), (QList<int>{ 9, 3, 5 }));
        QCOMPARE(siteIds(store.userSites()), (QList<int>{ 6, 8, 2 }));

        // The views themselves carry the filter and the order.
        auto idsOf = [&](const QString &view) {
            Sql::Statement q = store.connection().prepare("SELECT * FROM " + view);
            QList<int> ids;
            while (q.next())
                ids << q.integer(0);
            return ids;
        };
        QCOMPARE(idsOf("QBUFolder"), (QList<int>{ 9, 3, 5 }));
        QCOMPARE(idsOf("QBOFolder"), (QList<int>{ 4, 1 }));
        QCOMPARE(idsOf("QBUSite"), (QList<int>{ 6, 8, 2 }));
        QCOMPARE(idsOf("QBOSite"), (QList<int>{ 1 }));
    }

    // Site 12 points at folder 99, which does not exist, and site 11 at folder 0; both still
    // appear with no folder name and no folder Sort, so missing folders do not drop sites.
    // Ordering gives 12 (Sort 2) before 11 (Sort 3), then site 10 in folder "Shops".
    void allSitesListsEverySite()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        QVERIFY(book.addFolder(1, "Shops", 0, 5));
        QVERIFY(book.addSite(10, "in folder", 1, 1));
        QVERIFY(book.addSite(11, "top level", 0, 3));
        QVERIFY(book.addSite(12, "folder gone", 99, 2));

        const QList<AllSiteRow> rows = book.store().allSites();
        QCOMPARE(rows.size(), 3);
        // Null folder sorts first, then by the site's own Sort.
        QCOMPARE(rows[0].SiteID, 12);
        QCOMPARE(rows[1].SiteID, 11);
        QCOMPARE(rows[2].SiteID, 10);
        for (int i : { 0, 1 }) {
            QVERIFY(rows[i].FolderName.isNull());
            QVERIFY(!rows[i].FolderSort.has_value());
        }
        QCOMPARE(rows[2].FolderName, QStringLiteral("Shops"));
        QCOMPARE(rows[2].FolderSort, std::optional<int>(5));
        QCOMPARE(rows[2].SiteSort, 1);
        QCOMPARE(rows[2].SiteName, QStringLiteral("in folder"));

        // The view itself yields SQL NULL for the missing folder, not empty text.
        Sql::Statement raw = book.store().connection().prepare("SELECT FolderName FROM QBAllSite WHERE SiteID = 12");
        QVERIFY(raw.next());
        QVERIFY(raw.isNull(0));
    }

    // Only the key the book was created with opens it; refused are a fresh random key, the
    // LegacyDatabaseKey of the same user ID, the raw bytes behind the book's hex key used as a
    // passphrase, and an empty key.
    void openNeedsDatabasePassword_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("opens");
        QTest::newRow("the book's key") << "book" << true;
        QTest::newRow("another account's key") << "other" << false;
        QTest::newRow("the user's old key") << "old" << false;
        QTest::newRow("the key as a passphrase") << "passphrase" << false;
        QTest::newRow("empty key") << "" << false;
    }

    void openNeedsDatabasePassword()
    {
        QFETCH(QString, key);
        QFETCH(bool, opens);
        TempSiteBook book(QStringLiteral("tester"));
        QVERIFY(book.isValid());
        QVERIFY(book.addSite(1, "kept"));
        // Takes the 64 characters after the first two of the book's key and decodes them from hex,
        // giving the raw 32 bytes as a separate candidate key.
        const QByteArray raw = QByteArray::fromHex(book.key().mid(2, 64));
        const QMap<QString, QByteArray> keys{{"book", book.key()},
                                             {"other", SqlCipherKey(RandomBytes(32))},
                                             {"old", LegacyDatabaseKey("tester")},
                                             {"passphrase", raw},
                                             {"", QByteArray()}};
        // Open returns a null pointer when the key does not fit the file.
        const auto store = SiteStore::Open(book.path(), keys.value(key));
        QCOMPARE(store != nullptr, opens);
        // With the right key, the row written before is readable.
        if (store)
            QCOMPARE(store->site(1)->SiteName, QStringLiteral("kept"));
    }

    // Open on a missing path fails and does not create the file as a side effect.
    void openFailsWithoutFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("data.vds");
        QVERIFY(!SiteStore::Open(path, "tester"));
        QVERIFY(!QFile::exists(path));
    }

    // Closing the store first puts every write in the file before its bytes are read; no SQLite
    // plaintext header, row text or table name may appear.
    void fileIsEncryptedAndPrivate()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        QVERIFY(book.addSite(1, "visible name", 0, 0));
        book.closeStore();
        const QByteArray bytes = fileBytes(book.path());
        QVERIFY(bytes.size() > 0);
        QVERIFY(!bytes.startsWith("SQLite format 3"));
        QVERIFY(!bytes.contains("visible name"));
        QVERIFY(!bytes.contains("TBSiteData"));

        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(book.path()).constData(), &info), 0);
        // Only owner read and write bits may be set, compared as octal 0600 through POSIX stat.
        QCOMPARE(info.st_mode & 0777, mode_t(0600));
    }

    // CreateSiteDatabase returns false for a path that already exists and leaves the file byte for
    // byte as it was.
    void createLeavesExistingFileAlone()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        QVERIFY(book.addSite(1, "kept"));
        book.closeStore();
        const QByteArray before = fileBytes(book.path());
        QVERIFY(!CreateSiteDatabase(book.path(), book.key()));
        QCOMPARE(fileBytes(book.path()), before);
    }

    // DatabasePassword appends Keys::DatabasePasswordSuffix to the user ID unless the
    // store/passwordSuffix setting overrides it.
    void passwordSuffixSetting()
    {
        const QString builtIn = QString::fromLatin1(Keys::DatabasePasswordSuffix);
        QCOMPARE(DatabasePassword("alice"), "alice" + builtIn);

        QSettings().setValue(QStringLiteral("store/passwordSuffix"), QStringLiteral("zz11yy22"));
        QCOMPARE(DatabasePassword("alice"), QStringLiteral("alicezz11yy22"));
        QTemporaryDir dir;
        const QString path = dir.filePath("data.vds");
        // The file is created with LegacyDatabaseKey while the override is set, and it opens when
        // given the combined password text directly, so both follow the same setting.
        QVERIFY(CreateSiteDatabase(path, LegacyDatabaseKey("alice")));
        QVERIFY(SiteStore::Open(path, "alicezz11yy22"));
        // Removed before the last check so the built-in suffix applies again, both there and in
        // later slots.
        QSettings().remove(QStringLiteral("store/passwordSuffix"));

        // Made with the overriding suffix, the file does not open with the built-in one.
        QVERIFY(!SiteStore::Open(path, LegacyDatabaseKey("alice")));
    }

    // Expected answers are the lowest positive ID not in use: a gap is filled first (1 2 4 gives
    // 3), 1 is given when free (2 3 gives 1), and a high lone ID such as 6000 does not move the
    // answer. The cases around 5000 check that 1 to 5000 taken gives 5001 and a hole at 5000 gives
    // 5000. Every case runs for both tables.
    void nextFreeId_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("expected");
        struct Case { const char *name; QList<int> ids; int expected; };
        const QList<Case> cases = {
            { "empty", {}, 1 },
            { "1 2 3", { 1, 2, 3 }, 4 },
            { "1 2 4", { 1, 2, 4 }, 3 },
            { "2 3", { 2, 3 }, 1 },
            { "1 2 3 and 6000", { 1, 2, 3, 6000 }, 4 },
            { "only 6000", { 6000 }, 1 },
            { "1 to 4999", range(1, 4999), 5000 },
            { "1 to 5000", range(1, 5000), 5001 },
            { "1 to 4999 and 5001", range(1, 4999) + QList<int>{ 5001 }, 5000 },
        };
        const QList<QPair<QString, QString>> pairs = { { "TBFolderData", "FolderID" }, { "TBSiteData", "SiteID" } };
        for (const auto &[table, field] : pairs) {
            for (const Case &c : cases)
                QTest::addRow("%s: %s", qPrintable(table), c.name) << table << field << c.ids << c.expected;
        }
    }

    // Besides the expected value, the returned ID must be free, so inserting it must succeed.
    void nextFreeId()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QList<int>, ids);
        QFETCH(int, expected);
        TempSiteBook book;
        QVERIFY(book.isValid());
        QVERIFY(fillIds(book.store(), table, ids));
        const int id = book.store().NextFreeId(table, field);
        QCOMPARE(id, expected);
        // The answer is always insertable.
        QVERIFY(table == "TBFolderData" ? book.store().insertFolder(folderRow(id, 1, 0))
                                        : book.store().insertSite(siteRow(id, 1, 0)));
    }

    // Steps: "n" asks for an ID and inserts it, "+5"/"-5" insert/delete ID 5 on this
    // connection, "o+5"/"o-5" on another one, "-*" empties the table, "b"/"c"/"r"
    // begin/commit/roll back.
    void nextFreeIdFollowsChanges_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<int>>("start");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QList<int>>("answers");
        struct Case { const char *name; QList<int> start; const char *steps; QList<int> answers; };
        // Answers follow this connection's own uncommitted changes and the other connection's
        // committed ones. In "own delete below", 1 to 3 exist: n gives 4, deleting 1 frees it, so
        // n gives 1, then 5. In "rollback forgets", n gives 3 and 4 inside the transaction, the
        // rollback drops both, so the next n gives 3 again.
        const QList<Case> cases = {
            { "one per row in a transaction", {}, "b n n n c n", { 1, 2, 3, 4 } },
            { "gap first", { 1, 2, 4 }, "n n", { 3, 5 } },
            { "own delete frees", { 1, 2, 3, 4 }, "b -2 n n c", { 2, 5 } },
            { "own delete below", { 1, 2, 3 }, "n -1 n n", { 4, 1, 5 } },
            { "own insert taken", { 1 }, "+2 n", { 3 } },
            { "rollback forgets", { 1, 2 }, "b n n r n", { 3, 4, 3 } },
            { "other connection inserts", { 1, 2 }, "n o+4 n n", { 3, 5, 6 } },
            { "other connection deletes", { 1, 2, 3 }, "n o-1 n", { 4, 1 } },
            { "beyond 5000", range(1, 4998), "n n -3 n n", { 4999, 5000, 3, 5001 } },
            { "table emptied", { 1, 2, 3 }, "n -* n n", { 4, 1, 2 } },
            { "table emptied in a transaction", { 1, 2, 3 }, "b n -* n c", { 4, 1 } },
        };
        for (const char *table : { "TBFolderData", "TBSiteData" }) {
            for (const Case &c : cases)
                QTest::addRow("%s: %s", table, c.name) << QString(table) << c.start << c.steps << c.answers;
        }
    }

    // Replays the step string and collects each ID handed out by "n", then compares the whole list
    // with the expected answers.
    void nextFreeIdFollowsChanges()
    {
        QFETCH(QString, table);
        QFETCH(QList<int>, start);
        QFETCH(QString, steps);
        QFETCH(QList<int>, answers);
        TempSiteBook book;
        QVERIFY(book.isValid());
        QVERIFY(fillIds(book.store(), table, start));
        // A second SiteStore on the same file, used by steps prefixed with "o".
        const auto other = book.openAnother();
        QVERIFY(other);
        const bool folders = table == QLatin1String("TBFolderData");
        const auto insert = [&](SiteStore &store, int id) {
            return folders ? store.insertFolder(folderRow(id, 1, 0)) : store.insertSite(siteRow(id, 1, 0));
        };
        const auto remove = [&](SiteStore &store, int id) {
            return folders ? store.deleteFolder(id) : store.deleteSite(id);
        };

        // Kept in an optional so it outlives loop iterations; emplace on "b" begins it on the
        // current step's connection, and one still open when the test ends is rolled back on
        // destruction.
        std::optional<Sql::Transaction> transaction;
        QList<int> given;
        for (const QString &step : steps.split(' ')) {
            // The "o" prefix picks the second connection; the rest of the step is the operation.
            SiteStore &store = step.startsWith('o') ? *other : book.store();
            const QString op = step.startsWith('o') ? step.mid(1) : step;
            if (op == "n") {
                given << store.NextFreeId(table, folders ? "FolderID" : "SiteID");
                QVERIFY2(insert(store, given.last()), qPrintable(step));
            } else if (op == "b") {
                transaction.emplace(store.connection());
                QVERIFY(transaction->isActive());
            } else if (op == "c") {
                QVERIFY(transaction->commit());
            } else if (op == "r") {
                transaction->rollback();
            } else if (op == "-*") {
                // "-*" is tested before the "+" and "-" branches so it is never read as an ID; the
                // raw DELETE empties the table without going through deleteSite or deleteFolder.
                QVERIFY(store.connection().execute("DELETE FROM " + table));
            } else if (op.startsWith('+')) {
                QVERIFY2(insert(store, op.mid(1).toInt()), qPrintable(step));
            } else {
                // Any remaining step starts with "-" and deletes the ID that follows it.
                QVERIFY2(remove(store, op.mid(1).toInt()), qPrintable(step));
            }
        }
        QCOMPARE(given, answers);
    }

    // Checks each table's named indexes and their columns, then that they are rebuilt when a file
    // lacking them is opened.
    void indexesCreatedWhenMissing()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        // "index(column, …)" for every index of the table, by index name.
        const auto indexesOf = [](SiteStore &store, const QString &table) {
            QStringList indexes;
            Sql::Statement list = store.connection().prepare("PRAGMA index_list(" + table + ")");
            while (list.next()) {
                QStringList columns;
                Sql::Statement info = store.connection().prepare("PRAGMA index_info(" + list.text(1) + ")");
                while (info.next())
                    columns << info.text(2);
                indexes << list.text(1) + '(' + columns.join(", ") + ')';
            }
            indexes.sort();
            return indexes;
        };
        const QStringList folderIndexes = { "TBFolderData_Parent(Parent)",
                                            "TBFolderData_Tree(Type, Sort, FolderID, Parent, FolderName)" };
        const QStringList siteIndexes = { "TBSiteData_FolderID(FolderID)",
                                          "TBSiteData_Tree(Type, Sort, SiteID, FolderID, SiteName)" };
        QCOMPARE(indexesOf(book.store(), "TBFolderData"), folderIndexes);
        QCOMPARE(indexesOf(book.store(), "TBSiteData"), siteIndexes);

        // A file written before the indexes existed gains them when it is opened.
        for (const QString &index : folderIndexes + siteIndexes)
            QVERIFY(book.store().connection().execute("DROP INDEX " + index.section('(', 0, 0)));
        // After dropping all four indexes, by the name before the parenthesis, the site table has
        // none left.
        QVERIFY(indexesOf(book.store(), "TBSiteData").isEmpty());
        // Opening the file again on a new connection is what recreates the indexes.
        const auto reopened = book.openAnother();
        QVERIFY(reopened);
        QCOMPARE(indexesOf(*reopened, "TBFolderData"), folderIndexes);
        QCOMPARE(indexesOf(*reopened, "TBSiteData"), siteIndexes);
    }

    // Only the pairs TBFolderData/FolderID and TBSiteData/SiteID are accepted; a crossed pair, a
    // view, a table name carrying extra SQL and empty strings all give 0, never a valid answer
    // since IDs start at 1.
    void nextFreeIdRefusesUnknownPairs_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::newRow("crossed") << "TBSiteData" << "FolderID";
        QTest::newRow("view") << "QBUSite" << "SiteID";
        QTest::newRow("injection") << "TBSiteData; DROP TABLE TBSiteData" << "SiteID";
        QTest::newRow("empty") << "" << "";
    }

    void nextFreeIdRefusesUnknownPairs()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        TempSiteBook book;
        QVERIFY(book.isValid());
        QCOMPARE(book.store().NextFreeId(table, field), 0);
        // After a refusal the store still answers normally, and the empty site table gives 1.
        QCOMPARE(book.store().NextFreeId("TBSiteData", "SiteID"), 1);
    }

    // Folders 4, 2 and 3 sit in folder 1 with Sorts 2, 2 and 1, so 3 comes first, then 2 and 4 in
    // ID order on the tie; sites 2 (Sort 3) and 1 (Sort 9) give 2, 1. Folder 0 is the top level,
    // and an unknown folder gives an empty list.
    void childrenInSortOrder()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        SiteStore &store = book.store();
        for (const FolderRecord &f : { folderRow(1, 1, 0), folderRow(4, 1, 2, 1), folderRow(2, 1, 2, 1),
                                       folderRow(3, 1, 1, 1), folderRow(5, 1, 0, 2) })
            QVERIFY(store.insertFolder(f));
        for (const SiteRecord &s : { siteRow(1, 1, 9, 1), siteRow(2, 1, 3, 1), siteRow(3, 1, 3, 0) })
            QVERIFY(store.insertSite(s));
        QCOMPARE(folderIds(store.foldersInFolder(1)), (QList<int>{ 3, 2, 4 }));
        QCOMPARE(folderIds(store.foldersInFolder(0)), (QList<int>{ 1 }));
        QCOMPARE(siteIds(store.sitesInFolder(1)), (QList<int>{ 2, 1 }));
        QCOMPARE(siteIds(store.sitesInFolder(0)), (QList<int>{ 3 }));
        QVERIFY(store.foldersInFolder(42).isEmpty());
    }

    // Each setter and delete returns true only when a row with that ID exists.
    void updatesAndDeletes()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        SiteStore &store = book.store();
        QVERIFY(book.addFolder(1, "one"));
        QVERIFY(book.addSite(1, "site", 1, 0));

        QVERIFY(store.setFolderParent(1, 8));
        QVERIFY(store.setFolderSort(1, 6));
        QVERIFY(store.setFolderName(1, "renamed"));
        // FolderRecord's fields run FolderID, Type, FolderName, Parent, Sort, Flg; the expected
        // record shows that addFolder wrote Type 1 and Flg true.
        QCOMPARE(*store.folder(1), (FolderRecord{ 1, 1, "renamed", 8, 6, true }));

        QVERIFY(store.setSiteFolder(1, 0));
        QVERIFY(store.setSiteSort(1, 5));
        QVERIFY(store.setSiteName(1, "new name"));
        const SiteRecord site = *store.site(1);
        QCOMPARE(site.FolderID, 0);
        QCOMPARE(site.Sort, 5);
        QCOMPARE(site.SiteName, QStringLiteral("new name"));

        // Rows that do not exist report failure.
        QVERIFY(!store.setFolderParent(2, 0));
        QVERIFY(!store.setSiteName(2, "x"));
        QVERIFY(!store.deleteSite(2));

        QVERIFY(store.deleteSite(1));
        QVERIFY(store.deleteFolder(1));
        QVERIFY(!store.site(1));
        QVERIFY(!store.folder(1));
        // Deleting an ID a second time fails because no row matches any more.
        QVERIFY(!store.deleteFolder(1));
    }

    // Field names match a site column regardless of letter case; SiteID, unknown names and a name
    // carrying extra SQL are refused. A null QVariant writes SQL NULL, and a bool is checked as a
    // nonzero or zero integer.
    void setSiteField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("UserID") << "UserID" << QVariant(QStringLiteral("scrambled")) << true;
        QTest::newRow("letter case ignored") << "password" << QVariant(QStringLiteral("pw")) << true;
        QTest::newRow("long memo") << "Comment" << QVariant(QString(2000, QChar(u'字'))) << true;
        QTest::newRow("LastUpDate") << "LastUpDate" << QVariant(QStringLiteral("2024/02/29")) << true;
        QTest::newRow("flag") << "Flg" << QVariant(false) << true;
        QTest::newRow("null") << "Email" << QVariant() << true;
        QTest::newRow("key is not a field") << "SiteID" << QVariant(9) << false;
        QTest::newRow("unknown") << "Bogus" << QVariant(QStringLiteral("x")) << false;
        QTest::newRow("injection") << "UserID = 'x', Password" << QVariant(QStringLiteral("x")) << false;
    }

    // Reads the only row back raw and checks just the target column; a refused update must leave
    // the whole record unchanged.
    void setSiteField()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(bool, accepted);
        TempSiteBook book;
        QVERIFY(book.isValid());
        const SiteRecord before = fullSite();
        QVERIFY(book.store().insertSite(before));
        QCOMPARE(book.store().setSiteField(before.SiteID, field, value), accepted);

        Sql::Statement raw = book.store().connection().prepare("SELECT * FROM TBSiteData");
        QVERIFY(raw.next());
        for (int i = 0; i < raw.columnCount(); ++i) {
            const QString column = raw.columnName(i);
            // Compared without case because the data passes "password" for the Password column.
            const bool target = accepted && column.compare(field, Qt::CaseInsensitive) == 0;
            if (!target)
                continue;
            if (!value.isValid())
                QVERIFY(raw.isNull(i));
            else if (value.typeId() == QMetaType::Bool)
                QCOMPARE(raw.int64(i) != 0, value.toBool());
            else
                QCOMPARE(raw.text(i), value.toString());
        }
        // Still exactly one row, so no update added or removed rows.
        QVERIFY(!raw.next());
        if (!accepted)
            QCOMPARE(*book.store().site(before.SiteID), before);
    }

    // Contains search ignores case and treats %, _, backslash and quote as plain characters:
    // "100%" misses site 7's "100off" and "a_b" misses "axb". Contains results come back as 1, 2,
    // 4, in ID order although their Sorts are 9, 1, 0, while prefix results go by Sort: site 2
    // (Sort 1) before site 1 (Sort 9).
    void urlSearch_data()
    {
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("contains") << false << "shop.example" << QList<int>{ 1, 2, 4 };
        QTest::newRow("contains ignores case") << false << "SHOP.Example" << QList<int>{ 1, 2, 4 };
        QTest::newRow("percent is literal") << false << "100%" << QList<int>{ 5 };
        QTest::newRow("underscore is literal") << false << "a_b" << QList<int>{ 6 };
        QTest::newRow("backslash is literal") << false << "c\\d" << QList<int>{ 7 };
        QTest::newRow("quote is literal") << false << "it's" << QList<int>{ 8 };
        QTest::newRow("nothing") << false << "zq9x7nm0k" << QList<int>{};
        QTest::newRow("starts with, by Sort") << true << "https://shop.example/" << QList<int>{ 2, 1 };
        QTest::newRow("starts with ignores case") << true << "HTTPS://Shop.example/" << QList<int>{ 2, 1 };
        QTest::newRow("starts with is not contains") << true << "shop.example" << QList<int>{};
    }

    void urlSearch()
    {
        QFETCH(bool, prefix);
        QFETCH(QString, text);
        QFETCH(QList<int>, expected);
        TempSiteBook book;
        QVERIFY(book.isValid());
        // Site 9 has a null URL and matches no search.
        const QList<SiteRecord> sites = {
            siteRow(1, 1, 9, 0, "https://shop.example/login"),
            siteRow(2, 1, 1, 0, "https://shop.example/"),
            siteRow(3, 1, 0, 0, "https://other.example/"),
            siteRow(4, 1, 0, 0, "http://www.shop.example/x"),
            siteRow(5, 1, 0, 0, "https://x.example/100%off"),
            siteRow(6, 1, 0, 0, "https://x.example/a_b"),
            siteRow(7, 1, 0, 0, "https://x.example/c\\d axb 100off"),
            siteRow(8, 1, 0, 0, "https://x.example/it's"),
            siteRow(9, 1, 0, 0, QString()),
        };
        for (const SiteRecord &s : sites)
            QVERIFY(book.store().insertSite(s));
        const QList<SiteRecord> found = prefix ? book.store().sitesWithUrlStartingWith(text)
                                               : book.store().sitesWithUrlContaining(text);
        QCOMPARE(siteIds(found), expected);
    }

    // A transaction destroyed without commit rolls back, and addSite runs on the same connection,
    // so the first site is gone while the committed second one stays.
    void transactionRollsBackUnlessCommitted()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        {
            auto transaction = book.store().transaction();
            QVERIFY(transaction.isActive());
            QVERIFY(book.addSite(1, "dropped"));
        }
        QVERIFY(!book.store().site(1));
        {
            auto transaction = book.store().transaction();
            QVERIFY(book.addSite(2, "kept"));
            QVERIFY(transaction.commit());
        }
        QVERIFY(book.store().site(2));
    }

    // Each connection sees the other's writes once they are done, including a site committed in
    // the second connection's transaction.
    void twoConnectionsShareTheFile()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        const auto other = book.openAnother();
        QVERIFY(other);
        QVERIFY(book.addFolder(1, "from first"));
        QCOMPARE(other->folder(1)->FolderName, QStringLiteral("from first"));
        QVERIFY(other->setFolderName(1, "from second"));
        QCOMPARE(book.store().folder(1)->FolderName, QStringLiteral("from second"));
        {
            auto transaction = other->transaction();
            SiteRecord s = siteRow(5, 1, 0);
            QVERIFY(other->insertSite(s));
            QVERIFY(transaction.commit());
        }
        QCOMPARE(siteIds(book.store().userSites()), (QList<int>{ 5 }));
    }

    // Before compaction the buffer path holds nothing, unrelated bytes, or a zero-length file; the
    // null and the empty QByteArray differ only through isNull, which decides whether a file is
    // written.
    void compaction_data()
    {
        QTest::addColumn<QByteArray>("staleBuffer");
        QTest::newRow("no buffer left") << QByteArray();
        QTest::newRow("garbage buffer left") << QByteArray("left over from a crash");
        QTest::newRow("empty buffer left") << QByteArray("");
    }

    // Fills 200 folders and 200 sites with 500-character names in one transaction, deletes half
    // the sites to leave free pages, and closes the store so the file size is final. Compaction
    // must remove the buffer, leave only data.vds, shrink the file, keep it encrypted under the
    // same key, and keep rows, order and view columns.
    void compaction()
    {
        QFETCH(QByteArray, staleBuffer);
        TempSiteBook book;
        QVERIFY(book.isValid());
        {
            auto transaction = book.store().transaction();
            for (int i = 1; i <= 200; ++i) {
                QVERIFY(book.addFolder(i, QStringLiteral("folder %1").arg(i), 0, i));
                QVERIFY(book.addSite(i, QString(500, QChar(u'x')), i, i));
            }
            QVERIFY(transaction.commit());
        }
        // Deleting leaves free pages for the compaction to drop.
        for (int i = 101; i <= 200; ++i)
            QVERIFY(book.store().deleteSite(i));
        const QList<AllSiteRow> before = book.store().allSites();
        const QList<FolderRecord> foldersBefore = book.store().userFolders();
        book.closeStore();
        const qint64 sizeBefore = QFileInfo(book.path()).size();

        const QString buffer = UserPaths::compactBuffer();
        // The buffer lives directly in the base folder as buf_data.vds.
        QCOMPARE(buffer, book.baseFolder() + "buf_data.vds");
        if (!staleBuffer.isNull()) {
            QFile stale(buffer);
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write(staleBuffer);
        }

        QVERIFY(CompactSiteDatabase(book.userId(), book.key()));

        QVERIFY(!QFile::exists(buffer));
        // QDir::Files lists only files, so this checks that no buffer or other stray file is left
        // in the base folder.
        QCOMPARE(QDir(book.baseFolder()).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(book.baseFolder() + "data/" + book.userId()).entryList(QDir::Files),
                 QStringList{ "data.vds" });
        QVERIFY(QFileInfo(book.path()).size() < sizeBefore);
        QVERIFY(!fileBytes(book.path()).startsWith("SQLite format 3"));

        const auto store = SiteStore::Open(book.path(), book.key());
        QVERIFY(store);
        QCOMPARE(store->userFolders(), foldersBefore);
        const QList<AllSiteRow> after = store->allSites();
        QCOMPARE(after.size(), before.size());
        // Row by row, so the order of allSites must also survive compaction.
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(after[i].SiteID, before[i].SiteID);
            QCOMPARE(after[i].FolderName, before[i].FolderName);
            QCOMPARE(after[i].SiteName, before[i].SiteName);
        }
        QCOMPARE(columnsOf(*store, "QBUSite"), SiteStore::siteColumns());
        // A random key still fails after compaction.
        QVERIFY(!SiteStore::Open(book.path(), SqlCipherKey(RandomBytes(32))));
    }

    // A failed compaction must leave the file byte for byte as it was and leave no buffer. For a
    // user ID with no database it also must not create one.
    void compactionFailureChangesNothing()
    {
        TempSiteBook book;
        QVERIFY(book.isValid());
        QVERIFY(book.addSite(1, "kept"));
        book.closeStore();
        const QByteArray before = fileBytes(book.path());

        // Another key does not fit.
        QVERIFY(!CompactSiteDatabase(book.userId(), SqlCipherKey(RandomBytes(32))));
        QCOMPARE(fileBytes(book.path()), before);
        QVERIFY(!QFile::exists(UserPaths::compactBuffer()));

        // No database at all.
        QVERIFY(!CompactSiteDatabase("nobody", book.key()));
        QVERIFY(!QFile::exists(UserPaths::compactBuffer()));
        QVERIFY(!QFile::exists(UserPaths::siteDatabase("nobody")));
    }
};

// Builds main on QCoreApplication since the tests need no GUI; the moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestSiteStore)
#include "tst_sitestore.moc"
