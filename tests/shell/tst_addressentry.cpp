#include "shell/addressentry.h"

#include <QTest>

Q_DECLARE_METATYPE(AddressEntry::Kind)

class TestAddressEntry : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<AddressEntry::Kind>("kind");
        QTest::addColumn<QString>("text");

        using K = AddressEntry::Kind;
        QTest::newRow("go") << "goパソコン" << K::GoogleSearch << "パソコン";
        QTest::newRow("GO in capitals") << "GOtest" << K::GoogleSearch << "test";
        QTest::newRow("Go mixed") << "Go test" << K::GoogleSearch << " test";
        QTest::newRow("google is a search too") << "google.com" << K::GoogleSearch << "ogle.com";
        QTest::newRow("ご") << "ごパソコン" << K::GoogleSearch << "パソコン";
        QTest::newRow("ya") << "yaお天気" << K::YahooSearch << "お天気";
        QTest::newRow("YA") << "YAnews" << K::YahooSearch << "news";
        QTest::newRow("や") << "やお天気" << K::YahooSearch << "お天気";
        QTest::newRow("trimmed first") << "  go x  " << K::GoogleSearch << " x";
        QTest::newRow("address") << " http://example.com/ " << K::Address << "http://example.com/";
        QTest::newRow("g alone") << "g" << K::Address << "g";
        QTest::newRow("blank") << "   " << K::Empty << "";
    }

    void parse()
    {
        QFETCH(QString, typed);
        QFETCH(AddressEntry::Kind, kind);
        QFETCH(QString, text);
        const AddressEntry entry = AddressEntry::parse(typed);
        QCOMPARE(entry.kind, kind);
        QCOMPARE(entry.text, text);
    }
};

QTEST_APPLESS_MAIN(TestAddressEntry)
#include "tst_addressentry.moc"
