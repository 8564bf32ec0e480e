#include "app/accountlist.h"
#include "app/constants.h"
#include "app/inifile.h"
#include "app/modDecrear.h"
#include "app/passwordcrypto.h"
#include "app/userdata.h"
#include "store/userdatabase.h"
#include "store/sitedatabase.h"
#include "store/sqlcipher.h"
#include "support/accountfiles.h"
#include "support/temphome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using AccountFiles::readBytes;
using AccountFiles::writeBytes;

class TestUserData : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;
    const QByteArray m_key = SqlCipherKey(RandomBytes(DatabaseKeyBytes));

    static bool opensWith(const QString &userId, const QByteArray &key)
    {
        Sql::Connection db;
        return db.open(UserPaths::siteDatabase(userId), key)
            && db.prepare(QStringLiteral("SELECT count(*) FROM TBSiteData")).next();
    }

    bool opensWithUserKey(const QString &userId) const { return opensWith(userId, m_key); }

    // An account as an older version left it: the password in plain text, the database
    // keyed with the ID and the built-in suffix, one site in it.
    void makeOldAccount(const QString &userId, const QString &password)
    {
        QVERIFY(AccountFiles::writeAccountText(QLatin1String(Keys::AccountKey) + userId + QLatin1Char(',') + password
                                               + QStringLiteral(",0\\")));
        CreateUserData(userId, LegacyDatabaseKey(userId));
        QVERIFY(insertSite(userId, LegacyDatabaseKey(userId), QStringLiteral("kept")));
    }

    static bool insertSite(const QString &userId, const QByteArray &key, const QString &name)
    {
        Sql::Connection db;
        if (!db.open(UserPaths::siteDatabase(userId), key))
            return false;
        Sql::Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO TBSiteData (SiteID, Type, FolderID, SiteName) VALUES ((SELECT count(*) + 1 FROM TBSiteData), 1, 0, ?)"));
        insert.bind(1, name);
        return insert.exec();
    }

    // The site names; empty when the database does not open with the key.
    static QStringList siteNamesWith(const QString &userId, const QByteArray &key)
    {
        Sql::Connection db;
        QStringList names;
        if (!db.open(UserPaths::siteDatabase(userId), key))
            return {QStringLiteral("<does not open>")};
        Sql::Statement query = db.prepare(QStringLiteral("SELECT SiteName FROM TBSiteData ORDER BY SiteID"));
        while (query.next())
            names << query.text(0);
        return names;
    }

    // A folder where user.dat should be: no rewrite of the list can succeed (the tests
    // may run as root, for whom file modes are no obstacle).
    static void blockAccountList()
    {
        QVERIFY(QFile::remove(UserPaths::accountList()));
        QVERIFY(QDir().mkpath(UserPaths::accountList()));
    }

    static void unblockAccountList(const QByteArray &bytes)
    {
        QVERIFY(QDir(UserPaths::accountList()).removeRecursively());
        QVERIFY(writeBytes(UserPaths::accountList(), bytes));
    }

private slots:
    void init()
    {
        m_home = std::make_unique<TempHome>();
        QVERIFY(m_home->isValid());
    }
    void cleanup() { m_home.reset(); }

    void createUserData()
    {
        CreateUserData(QStringLiteral("Taro1"), m_key);

        const QFileInfo folder(UserPaths::userFolder(QStringLiteral("Taro1")));
        QVERIFY(folder.isDir());
        QCOMPARE(folder.permissions() & (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther), QFile::Permissions());
        const QByteArray database = readBytes(UserPaths::siteDatabase(QStringLiteral("Taro1")));
        QVERIFY(!database.isEmpty());
        QVERIFY(!database.startsWith("SQLite format 3"));
        QVERIFY(opensWithUserKey(QStringLiteral("Taro1")));
        QCOMPARE(readBytes(UserPaths::settings(QStringLiteral("Taro1"))), AccountFiles::initialSettings());
    }

    void existingDatabaseKeepsEverything()
    {
        const QString database = UserPaths::siteDatabase(QStringLiteral("Taro1"));
        const QString settings = UserPaths::settings(QStringLiteral("Taro1"));
        QVERIFY(writeBytes(database, "kept database"));
        QVERIFY(writeBytes(settings, "[counter]\r\nrefreshdb=7\r\n"));

        CreateUserData(QStringLiteral("Taro1"), m_key);

        QCOMPARE(readBytes(database), QByteArray("kept database"));
        QCOMPARE(readBytes(settings), QByteArray("[counter]\r\nrefreshdb=7\r\n"));
    }

    void settingsReplacedWithANewDatabase()
    {
        const QString settings = UserPaths::settings(QStringLiteral("Taro1"));
        QVERIFY(writeBytes(settings, "[counter]\r\nrefreshdb=7\r\n"));
        CreateUserData(QStringLiteral("Taro1"), m_key);
        QCOMPARE(readBytes(settings), AccountFiles::initialSettings());
        QVERIFY(opensWithUserKey(QStringLiteral("Taro1")));
    }

    void removeUserDataTakesEverything()
    {
        CreateUserData(QStringLiteral("Taro1"), m_key);
        CreateUserData(QStringLiteral("Jiro2"), m_key);
        const QString folder = UserPaths::userFolder(QStringLiteral("Taro1"));
        QVERIFY(writeBytes(folder + QStringLiteral("webprofile/cache/entry"), "x"));
        QVERIFY(writeBytes(folder + QStringLiteral("locked/inner.txt"), "x"));
        QVERIFY(writeBytes(folder + QStringLiteral("urlhistory.txt"), "x"));
        QVERIFY(QFile::setPermissions(folder + QStringLiteral("urlhistory.txt"), QFile::ReadOwner));
        QVERIFY(QFile::setPermissions(folder + QStringLiteral("locked"), QFile::ReadOwner | QFile::ExeOwner));
        // A link leads outside: it goes, what it points at stays as it was.
        const QString outside = m_home->path() + QStringLiteral("outside.txt");
        QVERIFY(writeBytes(outside, "keep"));
        QVERIFY(QFile::setPermissions(outside, QFile::ReadOwner));
        QVERIFY(QFile::link(outside, folder + QStringLiteral("link.txt")));

        QVERIFY(RemoveUserData(QStringLiteral("Taro1")));

        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(readBytes(outside), QByteArray("keep"));
        QCOMPARE(QFile::permissions(outside) & QFile::WriteOwner, QFile::Permissions());
        QVERIFY(opensWithUserKey(QStringLiteral("Jiro2")));
        QVERIFY(RemoveUserData(QStringLiteral("Taro1"))); // already gone
    }

    void removeRefusesIdsThatNameOtherFolders_data()
    {
        QTest::addColumn<QString>("userId");
        QTest::newRow("empty") << QString();
        QTest::newRow("parent") << QStringLiteral("..");
        QTest::newRow("sibling") << QStringLiteral("../data");
        QTest::newRow("nested") << QStringLiteral("Taro1/webprofile");
    }

    void removeRefusesIdsThatNameOtherFolders()
    {
        QFETCH(QString, userId);
        CreateUserData(QStringLiteral("Taro1"), m_key);
        QVERIFY(QDir().mkpath(UserPaths::userFolder(QStringLiteral("Taro1")) + QStringLiteral("webprofile")));
        QVERIFY(!RemoveUserData(userId));
        QVERIFY(QFileInfo(UserPaths::userFolder(QStringLiteral("Taro1")) + QStringLiteral("webprofile")).isDir());
        QVERIFY(opensWithUserKey(QStringLiteral("Taro1")));
    }

    void readLoginCounter_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("counter");
        QTest::newRow("no file") << QByteArray() << 0;
        QTest::newRow("no key") << QByteArray("[counter]\r\n") << 0;
        QTest::newRow("number") << QByteArray("[counter]\r\nrefreshdb = 12\r\n") << 12;
        QTest::newRow("letter case of names") << QByteArray("[Counter]\r\nREFRESHDB=3\r\n") << 3;
        QTest::newRow("read size 5 keeps four characters") << QByteArray("[counter]\r\nrefreshdb=12345\r\n") << 1234;
        QTest::newRow("not a number") << QByteArray("[counter]\r\nrefreshdb=abc\r\n") << 0;
        QTest::newRow("number and letters") << QByteArray("[counter]\r\nrefreshdb=3a\r\n") << 0;
        QTest::newRow("negative") << QByteArray("[counter]\r\nrefreshdb=-4\r\n") << 0;
        QTest::newRow("empty") << QByteArray("[counter]\r\nrefreshdb=\r\n") << 0;
    }

    void readLoginCounter()
    {
        QFETCH(QByteArray, settings);
        QFETCH(int, counter);
        const QString path = m_home->path() + QStringLiteral("setting.ini");
        if (!settings.isNull())
            QVERIFY(writeBytes(path, settings));
        QCOMPARE(ReadLoginCounter(path), counter);
    }

    void countLogin_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("compacted");
        QTest::newRow("first login") << QString() << "1" << false;
        QTest::newRow("counting on") << "5" << "6" << false;
        QTest::newRow("30 still counts") << "30" << "31" << false;
        QTest::newRow("31 compacts") << "31" << "1" << true;
        QTest::newRow("far above compacts") << "250" << "1" << true;
        QTest::newRow("not a number") << "x" << "1" << false;
        QTest::newRow("negative") << "-40" << "1" << false;
    }

    void countLogin()
    {
        QFETCH(QString, before);
        QFETCH(QString, written);
        QFETCH(bool, compacted);
        const QString userId = QStringLiteral("Taro1");
        CreateUserData(userId, m_key);
        const QString settings = UserPaths::settings(userId);
        if (!before.isNull())
            WriteIniValue(QStringLiteral("counter"), QStringLiteral("refreshdb"), before, settings);
        const QByteArray database = readBytes(UserPaths::siteDatabase(userId));

        QCOMPARE(CountLogin(userId, settings, m_key), written.toInt());

        QCOMPARE(ReadIniValue(QStringLiteral("counter"), QStringLiteral("refreshdb"), 10, settings), written);
        // A compacted database is a new file with its own salt.
        QCOMPARE(readBytes(UserPaths::siteDatabase(userId)) != database, compacted);
        QVERIFY(opensWithUserKey(userId));
        QVERIFY(!QFileInfo::exists(UserPaths::compactBuffer()));
        // The rest of the settings stays as it was.
        QCOMPARE(ReadIniValue(QStringLiteral("SimpleMode"), QStringLiteral("meW"), 10, settings),
                 QStringLiteral("4065"));
    }

    // ---- The site book's key

    void unlockRekeysAnOldBookOnce()
    {
        makeOldAccount(QStringLiteral("Taro1"), QStringLiteral("abc"));
        const QByteArray before = readBytes(UserPaths::siteDatabase(QStringLiteral("Taro1")));

        AccountList list = AccountList::load(UserPaths::accountList());
        const SiteBookUnlock first = UnlockSiteBook(list, QStringLiteral("Taro1"), QStringLiteral("abc"));
        QCOMPARE(first.opening, SiteBookOpening::Rekeyed);
        const QString stored = AccountList::load(UserPaths::accountList()).storedPassword(QStringLiteral("Taro1"));
        QVERIFY2(!NeedsRehash(stored), qPrintable(stored));
        QCOMPARE(first.key, SqlCipherKey(UnwrapDatabaseKey(QStringLiteral("abc"), stored)));
        QVERIFY(siteNamesWith(QStringLiteral("Taro1"), first.key) == QStringList{QStringLiteral("kept")});
        QVERIFY(!opensWith(QStringLiteral("Taro1"), LegacyDatabaseKey(QStringLiteral("Taro1"))));
        QVERIFY(readBytes(UserPaths::siteDatabase(QStringLiteral("Taro1"))) != before);

        list = AccountList::load(UserPaths::accountList());
        const SiteBookUnlock second = UnlockSiteBook(list, QStringLiteral("Taro1"), QStringLiteral("abc"));
        QCOMPARE(second.opening, SiteBookOpening::Opened);
        QCOMPARE(second.key, first.key);
        QCOMPARE(AccountList::load(UserPaths::accountList()).storedPassword(QStringLiteral("Taro1")), stored);
    }

    // A crash after user.dat got the new key and before the database was re-keyed: the
    // next login tries the new key, then the old one, and finishes the re-key.
    void crashBeforeTheRekeyLosesNothing()
    {
        makeOldAccount(QStringLiteral("Taro1"), QStringLiteral("abc"));
        const QByteArray raw = RandomBytes(DatabaseKeyBytes);
        AccountList list = AccountList::load(UserPaths::accountList());
        QVERIFY(list.setSecrets(QStringLiteral("Taro1"), QStringLiteral("abc"), raw));
        QVERIFY(list.save(UserPaths::accountList()));

        list = AccountList::load(UserPaths::accountList());
        const SiteBookUnlock unlock = UnlockSiteBook(list, QStringLiteral("Taro1"), QStringLiteral("abc"));
        QCOMPARE(unlock.opening, SiteBookOpening::Rekeyed);
        QCOMPARE(unlock.key, SqlCipherKey(raw));
        QCOMPARE(siteNamesWith(QStringLiteral("Taro1"), unlock.key), QStringList{QStringLiteral("kept")});
    }

    // When user.dat cannot take the new key, the database must not be re-keyed with a key
    // that only this process knows.
    void unwritableListKeepsTheOldKey()
    {
        makeOldAccount(QStringLiteral("Taro1"), QStringLiteral("abc"));
        AccountList list = AccountList::load(UserPaths::accountList());
        const QByteArray listBefore = readBytes(UserPaths::accountList());
        blockAccountList();

        const SiteBookUnlock unlock = UnlockSiteBook(list, QStringLiteral("Taro1"), QStringLiteral("abc"));
        QCOMPARE(unlock.opening, SiteBookOpening::Opened);
        QCOMPARE(unlock.key, LegacyDatabaseKey(QStringLiteral("Taro1")));
        QCOMPARE(siteNamesWith(QStringLiteral("Taro1"), LegacyDatabaseKey(QStringLiteral("Taro1"))),
                 QStringList{QStringLiteral("kept")});
        unblockAccountList(listBefore);
        QVERIFY(IsPlainPassword(AccountList::load(UserPaths::accountList()).storedPassword(QStringLiteral("Taro1"))));
    }

    void unreadableBookIsSetAside()
    {
        AccountList list;
        QVERIFY(AddAccount(list, QStringLiteral("Taro1"), QStringLiteral("abc")));
        const QString database = UserPaths::siteDatabase(QStringLiteral("Taro1"));
        QVERIFY(QFile::remove(database));
        QVERIFY(CreateSiteDatabase(database, SqlCipherKey(RandomBytes(DatabaseKeyBytes))));
        const QByteArray foreign = readBytes(database);

        const SiteBookUnlock unlock = UnlockSiteBook(list, QStringLiteral("Taro1"), QStringLiteral("abc"));
        QCOMPARE(unlock.opening, SiteBookOpening::SetAside);
        const QFileInfo aside(unlock.setAsidePath);
        QCOMPARE(aside.absolutePath(), QFileInfo(database).absolutePath());
        QVERIFY2(QRegularExpression(QStringLiteral("^data-unreadable-\\d{8}-\\d{6}\\.vds$"))
                     .match(aside.fileName()).hasMatch(),
                 qPrintable(aside.fileName()));
        QCOMPARE(readBytes(unlock.setAsidePath), foreign);
        QCOMPARE(siteNamesWith(QStringLiteral("Taro1"), unlock.key), QStringList());

        // A second unreadable file in the same second gets a name of its own.
        QVERIFY(QFile::remove(database));
        QVERIFY(CreateSiteDatabase(database, SqlCipherKey(RandomBytes(DatabaseKeyBytes))));
        const SiteBookUnlock again = UnlockSiteBook(list, QStringLiteral("Taro1"), QStringLiteral("abc"));
        QCOMPARE(again.opening, SiteBookOpening::SetAside);
        QVERIFY(QFileInfo::exists(unlock.setAsidePath));
        QVERIFY(QFileInfo::exists(again.setAsidePath));
    }

    void missingBookIsCreated()
    {
        AccountList list;
        QVERIFY(AddAccount(list, QStringLiteral("Taro1"), QStringLiteral("abc")));
        QVERIFY(QFile::remove(UserPaths::siteDatabase(QStringLiteral("Taro1"))));
        const SiteBookUnlock unlock = UnlockSiteBook(list, QStringLiteral("Taro1"), QStringLiteral("abc"));
        QCOMPARE(unlock.opening, SiteBookOpening::Created);
        QCOMPARE(siteNamesWith(QStringLiteral("Taro1"), unlock.key), QStringList());
    }

    // Whoever copies the data folder has the file, user.dat and the program's built-in
    // texts, but not the login password.
    void copiedBookNeedsTheLoginPassword()
    {
        AccountList list;
        QVERIFY(AddAccount(list, QStringLiteral("Taro1"), QStringLiteral("abc")));
        const SiteBookUnlock unlock = UnlockSiteBook(list, QStringLiteral("Taro1"), QStringLiteral("abc"));
        QVERIFY(insertSite(QStringLiteral("Taro1"), unlock.key, QStringLiteral("bank")));

        TempHome copy;
        QVERIFY(QDir().mkpath(UserPaths::userFolder(QStringLiteral("Taro1"))));
        QVERIFY(QFile::copy(m_home->path() + QStringLiteral("data/user.dat"), UserPaths::accountList()));
        QVERIFY(QFile::copy(m_home->path() + QStringLiteral("data/Taro1/data.vds"),
                            UserPaths::siteDatabase(QStringLiteral("Taro1"))));

        QVERIFY(!opensWith(QStringLiteral("Taro1"), LegacyDatabaseKey(QStringLiteral("Taro1"))));
        const QString stored = AccountList::load(UserPaths::accountList()).storedPassword(QStringLiteral("Taro1"));
        QVERIFY(!stored.contains(QString::fromLatin1(unlock.key.mid(2, 64)), Qt::CaseInsensitive));
        for (const QString &guess : {QString(), QStringLiteral("abd"), QStringLiteral("Taro1")})
            QVERIFY(UnwrapDatabaseKey(guess, stored).isEmpty());
        QCOMPARE(siteNamesWith(QStringLiteral("Taro1"), SqlCipherKey(UnwrapDatabaseKey(QStringLiteral("abc"), stored))),
                 QStringList{QStringLiteral("bank")});
    }

    void passwordChangeRewrapsTheKey()
    {
        AccountList list;
        QVERIFY(AddAccount(list, QStringLiteral("Taro1"), QStringLiteral("abc")));
        const QByteArray database = readBytes(UserPaths::siteDatabase(QStringLiteral("Taro1")));
        const QByteArray key = UnwrapDatabaseKey(QStringLiteral("abc"), list.storedPassword(QStringLiteral("Taro1")));

        QVERIFY(!ChangeAccountPassword(list, QStringLiteral("Taro1"), QStringLiteral("abd"), QStringLiteral("new1")));
        QVERIFY(ChangeAccountPassword(list, QStringLiteral("Taro1"), QStringLiteral("abc"), QStringLiteral("new1")));

        const QString stored = AccountList::load(UserPaths::accountList()).storedPassword(QStringLiteral("Taro1"));
        QCOMPARE(UnwrapDatabaseKey(QStringLiteral("new1"), stored), key);
        QVERIFY(UnwrapDatabaseKey(QStringLiteral("abc"), stored).isEmpty());
        QCOMPARE(readBytes(UserPaths::siteDatabase(QStringLiteral("Taro1"))), database);
        QVERIFY(opensWith(QStringLiteral("Taro1"), SqlCipherKey(key)));
    }

    void unwritableListChangesNoAccount()
    {
        AccountList list;
        QVERIFY(AddAccount(list, QStringLiteral("Taro1"), QStringLiteral("abc")));
        const QString before = list.storedPassword(QStringLiteral("Taro1"));
        const QByteArray listBefore = readBytes(UserPaths::accountList());
        blockAccountList();

        QVERIFY(!AddAccount(list, QStringLiteral("Jiro2"), QStringLiteral("x")));
        QVERIFY(!QFileInfo::exists(UserPaths::userFolder(QStringLiteral("Jiro2"))));
        QVERIFY(!ChangeAccountPassword(list, QStringLiteral("Taro1"), QStringLiteral("abc"), QStringLiteral("new1")));
        QCOMPARE(DeleteAccount(list, QStringLiteral("Taro1")), AccountDeletion::ListNotWritten);

        QCOMPARE(list.userIds(), QStringList{QStringLiteral("Taro1")});
        QCOMPARE(list.storedPassword(QStringLiteral("Taro1")), before);
        QVERIFY(opensWith(QStringLiteral("Taro1"), SqlCipherKey(UnwrapDatabaseKey(QStringLiteral("abc"), before))));
        QCOMPARE(QDir(UserPaths::dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({QStringLiteral("Taro1"), QStringLiteral("user.dat")}));
        unblockAccountList(listBefore);
    }

    // ---- Deleting an account

    void deleteAccountLeavesNothing()
    {
        AccountList list;
        QVERIFY(AddAccount(list, QStringLiteral("Taro1"), QStringLiteral("abc")));
        QVERIFY(AddAccount(list, QStringLiteral("Jiro2"), QStringLiteral("xyz")));
        QCOMPARE(DeleteAccount(list, QStringLiteral("TARO1")), AccountDeletion::Deleted);

        QCOMPARE(list.userIds(), QStringList{QStringLiteral("Jiro2")});
        QCOMPARE(AccountList::load(UserPaths::accountList()).userIds(), QStringList{QStringLiteral("Jiro2")});
        QCOMPARE(QDir(UserPaths::dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({QStringLiteral("Jiro2"), QStringLiteral("user.dat")}));
    }

    // The folder of a deleted account waits under a tombstone name until user.dat is
    // written. A crash at either step leaves a tombstone that the next start removes, and
    // a new account of the ID starts empty.
    void crashDuringDeletionHandsNothingOn_data()
    {
        QTest::addColumn<bool>("listWritten");
        QTest::newRow("before user.dat was written") << false;
        QTest::newRow("after user.dat was written") << true;
    }

    void crashDuringDeletionHandsNothingOn()
    {
        QFETCH(bool, listWritten);
        AccountList list;
        QVERIFY(AddAccount(list, QStringLiteral("Taro1"), QStringLiteral("abc")));
        const SiteBookUnlock unlock = UnlockSiteBook(list, QStringLiteral("Taro1"), QStringLiteral("abc"));
        QVERIFY(insertSite(QStringLiteral("Taro1"), unlock.key, QStringLiteral("bank")));

        const QString tombstone = UserPaths::dataFolder() + QStringLiteral("Taro1.deleted-0123456789ab");
        QVERIFY(QFile::rename(UserPaths::dataFolder() + QStringLiteral("Taro1"), tombstone));
        if (listWritten) {
            list.remove(QStringLiteral("Taro1"));
            QVERIFY(list.save(UserPaths::accountList()));
        }

        RemoveLeftovers();
        QVERIFY(!QFileInfo::exists(tombstone));

        list = AccountList::load(UserPaths::accountList());
        if (listWritten)
            QVERIFY(AddAccount(list, QStringLiteral("taro1"), QStringLiteral("new1")));
        const QString password = listWritten ? QStringLiteral("new1") : QStringLiteral("abc");
        const SiteBookUnlock next = UnlockSiteBook(list, QStringLiteral("taro1"), password);
        QVERIFY(next.opening == SiteBookOpening::Opened || next.opening == SiteBookOpening::Created);
        QCOMPARE(siteNamesWith(QStringLiteral("taro1"), next.key), QStringList());
    }

    void deleteRemovesOnlyTheLinkOfALinkedFolder()
    {
        AccountList list;
        QVERIFY(AddAccount(list, QStringLiteral("Jiro2"), QStringLiteral("abc")));
        QDir().mkpath(m_home->path() + QStringLiteral("elsewhere/inner"));
        const QString elsewhere = m_home->path() + QStringLiteral("elsewhere");
        QVERIFY(writeBytes(elsewhere + QStringLiteral("/inner/file.txt"), "keep"));
        QVERIFY(QFile::link(elsewhere, UserPaths::dataFolder() + QStringLiteral("Taro1")));
        list.add(QStringLiteral("Taro1"), QStringLiteral("abc"), RandomBytes(DatabaseKeyBytes));
        QVERIFY(list.save(UserPaths::accountList()));

        QCOMPARE(DeleteAccount(list, QStringLiteral("Taro1")), AccountDeletion::Deleted);

        QVERIFY(!QFileInfo(UserPaths::dataFolder() + QStringLiteral("Taro1")).isSymLink());
        QVERIFY(!QFileInfo::exists(UserPaths::dataFolder() + QStringLiteral("Taro1")));
        QCOMPARE(readBytes(elsewhere + QStringLiteral("/inner/file.txt")), QByteArray("keep"));
        QCOMPARE(QDir(UserPaths::dataFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList({QStringLiteral("Jiro2"), QStringLiteral("user.dat")}));
    }

    void removeLeftoversAtStart()
    {
        AccountList list;
        QVERIFY(AddAccount(list, QStringLiteral("Taro1"), QStringLiteral("abc")));
        const QString data = UserPaths::dataFolder();
        const QString user = UserPaths::userFolder(QStringLiteral("Taro1"));

        // QSaveFile writes through an unnamed file where the file system allows, else
        // through "<name>.XXXXXX", which an interrupted rewrite leaves behind.
        const QStringList gone = {data + QStringLiteral("user.dat.Ab12Cd"), user + QStringLiteral("setting.ini.x9Y8z7"),
                                  user + QStringLiteral("urlhistory.txt.AAAAAA"), UserPaths::compactBuffer(),
                                  UserPaths::compactBuffer() + QStringLiteral("-journal"),
                                  data + QStringLiteral("Jiro2.deleted-00ff00ff00ff/data.vds")};
        const QStringList kept = {user + QStringLiteral("notes.backup"), user + QStringLiteral("setting.ini.bak"),
                                  user + QStringLiteral("data-unreadable-20261213-051500.vds"),
                                  data + QStringLiteral("other.txt.Ab12Cd"), data + QStringLiteral("x.deleted-1/a")};
        for (const QString &path : gone + kept)
            QVERIFY(writeBytes(path, "x"));
        const QByteArray database = readBytes(UserPaths::siteDatabase(QStringLiteral("Taro1")));

        RemoveLeftovers();

        for (const QString &path : gone)
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("Jiro2.deleted-00ff00ff00ff")));
        for (const QString &path : kept)
            QVERIFY2(QFileInfo::exists(path), qPrintable(path));
        QCOMPARE(readBytes(UserPaths::siteDatabase(QStringLiteral("Taro1"))), database);
        QCOMPARE(AccountList::load(UserPaths::accountList()).userIds(), QStringList{QStringLiteral("Taro1")});
    }
};

QTEST_GUILESS_MAIN(TestUserData)
#include "tst_userdata.moc"
