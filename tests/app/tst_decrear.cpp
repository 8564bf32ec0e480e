/*
 * Tests the helpers behind the application's text, dates, waiting and folders. Text is clipped to
 * a byte limit where kanji and kana count two bytes and half-width katakana one, and a character
 * is never split. Ages come from year, month and day given as text, and the wait must keep timers
 * firing. The folder tests set a process-wide umask, create folders and check exact permission
 * bits through stat, then restore the mask. The base folder is taken from an environment variable
 * when set, and per-user and shared paths are built on it.
 */
#include "app/codepage.h"
#include "app/modDecrear.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

namespace {

// The permission bits of a path, e.g. 0755; -1 when it is missing.
int modeOf(const QString &path)
{
    struct stat info {};
    // Only the low 12 mode bits are kept, so the result compares as a plain octal number such as
    // 0755.
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

} // namespace

class TestDecrear : public QObject
{
    Q_OBJECT

private slots:
    void clipToBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        const QString kanji3 = QStringLiteral("東京都");
        // Limit 5 falls inside the third kanji (bytes 5 and 6), so that kanji is dropped whole.
        QTest::newRow("straddling double-byte") << kanji3 << 5 << QStringLiteral("東京");
        QTest::newRow("exact fit") << kanji3 << 6 << kanji3;
        // A zero or negative limit clips everything.
        QTest::newRow("zero") << kanji3 << 0 << QString();
        QTest::newRow("negative") << kanji3 << -3 << QString();
        QTest::newRow("one byte before kanji") << QStringLiteral("a東京") << 2 << QStringLiteral("a");
        // Half-width katakana count one byte each, so limit 2 holds two of them.
        QTest::newRow("half-width katakana is one byte") << QStringLiteral("ｱｲｳ") << 2 << QStringLiteral("ｱｲ");
        QTest::newRow("under the limit") << QStringLiteral("abc") << 1000 << QStringLiteral("abc");
        // 600 kana at two bytes each are cut to 500 to fit 1000 bytes.
        QTest::newRow("memo of 600 kanji") << QString(600, QChar(u'あ')) << 1000 << QString(500, QChar(u'あ'));
        // The leading ASCII byte leaves 999 bytes, which hold 499 kana.
        QTest::newRow("ascii then 600 kanji") << "x" + QString(600, QChar(u'あ')) << 1000
                                              << "x" + QString(499, QChar(u'あ'));
        // The emoji's two UTF-16 units are never split; after "a" it does not fit in 1 byte and
        // goes whole.
        QTest::newRow("surrogate pair kept whole") << QStringLiteral("a😀") << 1 << QStringLiteral("a");
    }

    void clipToBytes()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(ClipToBytes(text, limit), expected);
        // Whatever the row, the clipped text never exceeds the limit, a negative limit counting as
        // zero.
        QVERIFY(ByteLength(ClipToBytes(text, limit)) <= qMax(limit, 0));
    }

    void byteLength()
    {
        QCOMPARE(ByteLength(QString()), 0);
        // a is 1 byte, ｱ is 1 and 東 is 2: 4 in all.
        QCOMPARE(ByteLength(QStringLiteral("aｱ東")), 4);
        QCOMPARE(ByteLength(QStringLiteral("～")), 2);
    }

    void ageInYears_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("age");
        // The age rises on the birthday itself.
        QTest::newRow("birthday passed the day before") << "1980" << "1" << "1" << QDate(2020, 1, 2) << 40;
        QTest::newRow("birthday today") << "1980" << "6" << "15" << QDate(2020, 6, 15) << 40;
        // Five days short of the birthday still counts the year before.
        QTest::newRow("later this month") << "1980" << "6" << "20" << QDate(2020, 6, 15) << 39;
        QTest::newRow("later month") << "1980" << "12" << "1" << QDate(2020, 6, 15) << 39;
        // A year or day that cannot be read as a number gives 0 instead of an error.
        QTest::newRow("year not a number") << "平成" << "1" << "1" << QDate(2020, 6, 15) << 0;
        QTest::newRow("empty day") << "1980" << "1" << "" << QDate(2020, 6, 15) << 0;
    }

    void ageInYears()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QDate, today);
        QFETCH(int, age);
        QCOMPARE(AgeInYears(year, month, day, today), age);
    }

    void waitKeepsEventsRunning()
    {
        bool fired = false;
        // The 10 ms timer can fire only if WaitWithEvents processes events during its 60 ms wait.
        QTimer::singleShot(10, this, [&] { fired = true; });
        QElapsedTimer clock;
        clock.start();
        WaitWithEvents(60);
        QVERIFY(clock.elapsed() >= 60);
        QVERIFY(fired);
    }

    // "existing" folders are made first with mode 0755; then the folder at "make" is
    // asked for. "expected" gives the mode of each path afterwards.
    void makePrivateFolderChangesOnlyWhatItMakes_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("make");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("existing folder kept") << QStringList{ "home" } << "home"
                                              << QStringList{ "home=0755" };
        QTest::newRow("existing base, new data folder")
            << QStringList{ "home" } << "home/data" << QStringList{ "home=0755", "home/data=0700" };
        // Every folder the call creates comes out 0700, while folders that already existed keep
        // 0755.
        QTest::newRow("new chain") << QStringList{} << "home/data/Taro1"
                                   << QStringList{ "home=0700", "home/data=0700", "home/data/Taro1=0700" };
        QTest::newRow("existing middle kept")
            << QStringList{ "home", "home/data" } << "home/data/Taro1/web"
            << QStringList{ "home=0755", "home/data=0755", "home/data/Taro1=0700", "home/data/Taro1/web=0700" };
        // A trailing slash makes no extra folder.
        QTest::newRow("trailing slash") << QStringList{ "home" } << "home/data/"
                                        << QStringList{ "home=0755", "home/data=0700" };
    }

    void makePrivateFolderChangesOnlyWhatItMakes()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, make);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path() + '/';
        // A fixed umask for the setup folders; the mask is process-wide, so it is put back after
        // the calls.
        const mode_t previousMask = ::umask(022);
        for (const QString &folder : existing) {
            QVERIFY(QDir().mkdir(root + folder));
            QVERIFY(::chmod(QFile::encodeName(root + folder).constData(), 0755) == 0);
        }
        MakePrivateFolder(root + make);
        MakePrivateFolder(root + make); // a second start changes nothing
        ::umask(previousMask);
        for (const QString &entry : expected) {
            const QString path = entry.section('=', 0, 0);
            // Entries read "path=0mode"; mid(1) drops the leading zero to match the octal number,
            // which has none.
            QCOMPARE(QString::number(modeOf(root + path), 8), entry.section('=', 1).mid(1));
        }
    }

    void makePrivateFolderIgnoresUmask()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // With umask 0277 a plain mkdir would give 0500; the folders must still come out 0700.
        const mode_t previousMask = ::umask(0277);
        MakePrivateFolder(dir.path() + "/a/b");
        ::umask(previousMask);
        QCOMPARE(modeOf(dir.path() + "/a"), 0700);
        QCOMPARE(modeOf(dir.path() + "/a/b"), 0700);
    }

    void makePrivateFolderLeavesFilesAlone()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.path() + "/taken");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Mode 0640 marks the file, so any change of mode would show.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // A file where a folder is wanted blocks the path; it must stay a file and keep its mode.
        MakePrivateFolder(dir.path() + "/taken/inside");
        QVERIFY(QFileInfo(dir.path() + "/taken").isFile());
        QCOMPARE(modeOf(dir.path() + "/taken"), 0640);
    }

    void baseFolderFollowsEnvironment()
    {
        qputenv("VENDRASEL_HOME", "/tmp/vd-home");
        // A set variable becomes the base folder with a trailing slash added, and the per-user and
        // shared paths hang off it.
        QCOMPARE(BaseFolder(), QStringLiteral("/tmp/vd-home/"));
        QCOMPARE(UserPaths::settings("Taro1"), QStringLiteral("/tmp/vd-home/data/Taro1/setting.ini"));
        QCOMPARE(UserPaths::compactBuffer(), QStringLiteral("/tmp/vd-home/buf_data.vds"));
        qunsetenv("VENDRASEL_HOME");
        // With the variable unset, the base falls back to the default folder name shown.
        QVERIFY(BaseFolder().endsWith(QStringLiteral("/vendrasel/")));
    }
};

// Builds main around a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestDecrear)
#include "tst_decrear.moc"
