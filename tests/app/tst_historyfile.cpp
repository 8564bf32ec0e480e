#include "app/historyfile.h"

#include "app/codepage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestHistoryFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path() const { return m_dir.filePath(QStringLiteral("urlhistory.txt")); }

    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeBytes(const QByteArray &content)
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

private slots:
    void init()
    {
        QFile::remove(path());
    }

    void putFirst_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("already first") << QStringList{"a", "b"} << "a" << false << QStringList{"a", "b"};
        QTest::newRow("older entry moves up once")
            << QStringList{"a", "b", "c", "b"} << "b" << true << QStringList{"b", "a", "c"};
        QTest::newRow("new entry") << QStringList{"a"} << "n" << true << QStringList{"n", "a"};
        QTest::newRow("empty list") << QStringList{} << "n" << true << QStringList{"n"};
        QTest::newRow("case matters") << QStringList{"http://A/"} << "http://a/" << true
                                      << QStringList{"http://a/", "http://A/"};
    }

    void putFirst()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, entry);
        QFETCH(bool, changed);
        QFETCH(QStringList, expected);
        QCOMPARE(HistoryFile::putFirst(items, entry), changed);
        QCOMPARE(items, expected);
    }

    void writesAtMost52LinesInCodePage()
    {
        QStringList items;
        for (int i = 0; i < 60; ++i)
            items.append(QStringLiteral("http://example.com/%1/日本").arg(i));
        QVERIFY(HistoryFile::write(path(), items));
        QCOMPARE(bytes(), CodePage::encodeLines(items.mid(0, 52)));
        QVERIFY(bytes().endsWith("\r\n"));
        QCOMPARE(HistoryFile::read(path()), items.mid(0, 52));
    }

    void readingSkipsBlankLines()
    {
        writeBytes(CodePage::fromUnicode(QStringLiteral("\r\nhttp://a/\r\n   \r\n ぱ \r\nhttp://b/")));
        QCOMPARE(HistoryFile::read(path()), (QStringList{"http://a/", " ぱ ", "http://b/"}));
        QCOMPARE(HistoryFile::readAll(path()), (QStringList{"", "http://a/", "   ", " ぱ ", "http://b/"}));
    }

    void missingFileIsEmpty()
    {
        QVERIFY(HistoryFile::read(path()).isEmpty());
        QVERIFY(HistoryFile::readAll(path()).isEmpty());
    }

    void editorTextIsWrittenAsTyped()
    {
        QVERIFY(HistoryFile::writeText(path(), QStringLiteral("http://a/\n\nhttp://ｂ/")));
        QCOMPARE(bytes(), CodePage::fromUnicode(QStringLiteral("http://a/\r\n\r\nhttp://ｂ/\r\n")));
    }
};

QTEST_APPLESS_MAIN(TestHistoryFile)
#include "tst_historyfile.moc"
