#include "app/codepage.h"
#include "app/inifile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestIniFile : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path() const { return m_dir.filePath(QStringLiteral("setting.ini")); }

    void writeRaw(const QByteArray &bytes)
    {
        QFile f(path());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray readRaw()
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("readSize");
        QTest::addColumn<QString>("expected");
        const QByteArray base = "[FormSize]\r\nLAWidth = 2760\r\nmeW=  12  \r\nTextSize=12345\r\n"
                                "[Other]\r\nLAWidth=1\r\n";
        QTest::newRow("blanks around equals") << base << "FormSize" << "LAWidth" << 10 << "2760";
        QTest::newRow("blanks around value") << base << "FormSize" << "meW" << 10 << "12";
        QTest::newRow("letter case of names") << base << "formsize" << "lawidth" << 10 << "2760";
        QTest::newRow("read size cuts") << base << "FormSize" << "TextSize" << 5 << "1234";
        QTest::newRow("read size 1") << base << "FormSize" << "TextSize" << 1 << "";
        QTest::newRow("other section") << base << "Other" << "LAWidth" << 10 << "1";
        QTest::newRow("missing key") << base << "FormSize" << "Nope" << 10 << "";
        QTest::newRow("missing section") << base << "Nope" << "LAWidth" << 10 << "";
        QTest::newRow("key outside any section") << QByteArray("a=1\r\n[S]\r\n") << "S" << "a" << 5 << "";
        QTest::newRow("lf line ends") << QByteArray("[S]\nk = v\n") << "S" << "k" << 5 << "v";
        QTest::newRow("nul cuts") << QByteArray("[S]\r\nk=ab\0cd\r\n", 14) << "S" << "k" << 10 << "ab";
        QTest::newRow("cp932 value") << CodePage::fromUnicode(QStringLiteral("[S]\r\nk=東京\r\n")) << "S" << "k" << 10 << "東京";
        QTest::newRow("never splits a double-byte character")
            << CodePage::fromUnicode(QStringLiteral("[S]\r\nk=東京\r\n")) << "S" << "k" << 4 << "東";
    }

    void read()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(int, readSize);
        QFETCH(QString, expected);
        writeRaw(file);
        QCOMPARE(ReadIniValue(section, key, readSize, path()), expected);
    }

    void missingFileReadsEmpty()
    {
        QCOMPARE(ReadIniValue("S", "k", 10, m_dir.filePath("none.ini")), QString());
    }

    void write_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("new file") << QByteArray() << "counter" << "refreshdb" << "1"
                                  << QByteArray("[counter]\r\nrefreshdb=1\r\n");
        QTest::newRow("replace keeps other lines")
            << QByteArray("; note\r\n[FormSize]\r\nBottomArea = 1\r\nLeftArea = 1\r\n")
            << "formsize" << "LEFTAREA" << "0"
            << QByteArray("; note\r\n[FormSize]\r\nBottomArea = 1\r\nLEFTAREA=0\r\n");
        QTest::newRow("new key ends its section")
            << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n") << "A" << "z" << "3"
            << QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
        QTest::newRow("new section at the end")
            << QByteArray("[A]\nx=1\n") << "B" << "k" << "東京"
            << QByteArray("[A]\r\nx=1\r\n") + CodePage::fromUnicode(QStringLiteral("[B]\r\nk=東京\r\n"));
    }

    void write()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        QFile::remove(path());
        if (!before.isEmpty())
            writeRaw(before);
        WriteIniValue(section, key, value, path());
        QCOMPARE(readRaw(), after);
        QCOMPARE(ReadIniValue(section, key, 100, path()), value);
    }

    void writesSeveralKeysAtOnce()
    {
        QFile::remove(path());
        writeRaw("[User1]\r\nNameFK=old\r\n\r\n[User2]\r\nNameFK=other\r\n");
        WriteIniValues("user1", {{"NameFK", "new"}, {"Zip3", "123"}, {"Zip3", "456"}}, path());
        QCOMPARE(readRaw(), QByteArray("[User1]\r\nNameFK=new\r\nZip3=456\r\n\r\n[User2]\r\nNameFK=other\r\n"));
        WriteIniValues("User3", {{"A", "1"}, {"B", "2"}}, path());
        QCOMPARE(ReadIniValue("User3", "A", 10, path()), QStringLiteral("1"));
        QCOMPARE(ReadIniValue("User3", "B", 10, path()), QStringLiteral("2"));
        QCOMPARE(readRaw().count("[User3]"), 1);
    }

    void newFileIsPrivate()
    {
        QFile::remove(path());
        WriteIniValue("S", "k", "v", path());
        QCOMPARE(QFile::permissions(path()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
