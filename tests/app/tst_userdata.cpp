#include "app/inifile.h"
#include "app/modDecrear.h"
#include "app/userdata.h"
#include "store/userdatabase.h"
#include "store/sitedatabase.h"
#include "store/sqlcipher.h"
#include "support/accountfiles.h"
#include "support/temphome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

using AccountFiles::readBytes;
using AccountFiles::writeBytes;

class TestUserData : public QObject
{
    Q_OBJECT
    std::unique_ptr<TempHome> m_home;

    static bool opensWithUserKey(const QString &userId)
    {
        Sql::Connection db;
        return db.open(UserPaths::siteDatabase(userId), DatabaseKey(userId))
            && db.prepare(QStringLiteral("SELECT count(*) FROM TBSiteData")).next();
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
        CreateUserData(QStringLiteral("Taro1"));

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

        CreateUserData(QStringLiteral("Taro1"));

        QCOMPARE(readBytes(database), QByteArray("kept database"));
        QCOMPARE(readBytes(settings), QByteArray("[counter]\r\nrefreshdb=7\r\n"));
    }

    void settingsReplacedWithANewDatabase()
    {
        const QString settings = UserPaths::settings(QStringLiteral("Taro1"));
        QVERIFY(writeBytes(settings, "[counter]\r\nrefreshdb=7\r\n"));
        CreateUserData(QStringLiteral("Taro1"));
        QCOMPARE(readBytes(settings), AccountFiles::initialSettings());
        QVERIFY(opensWithUserKey(QStringLiteral("Taro1")));
    }

    void removeUserDataTakesEverything()
    {
        CreateUserData(QStringLiteral("Taro1"));
        CreateUserData(QStringLiteral("Jiro2"));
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
        CreateUserData(QStringLiteral("Taro1"));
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
        CreateUserData(userId);
        const QString settings = UserPaths::settings(userId);
        if (!before.isNull())
            WriteIniValue(QStringLiteral("counter"), QStringLiteral("refreshdb"), before, settings);
        const QByteArray database = readBytes(UserPaths::siteDatabase(userId));

        QCOMPARE(CountLogin(userId, settings), written.toInt());

        QCOMPARE(ReadIniValue(QStringLiteral("counter"), QStringLiteral("refreshdb"), 10, settings), written);
        // A compacted database is a new file with its own salt.
        QCOMPARE(readBytes(UserPaths::siteDatabase(userId)) != database, compacted);
        QVERIFY(opensWithUserKey(userId));
        QVERIFY(!QFileInfo::exists(UserPaths::compactBuffer()));
        // The rest of the settings stays as it was.
        QCOMPARE(ReadIniValue(QStringLiteral("SimpleMode"), QStringLiteral("meW"), 10, settings),
                 QStringLiteral("4065"));
    }
};

QTEST_GUILESS_MAIN(TestUserData)
#include "tst_userdata.moc"
