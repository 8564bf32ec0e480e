/*
 * Tests two helpers. SiteRoot cuts a page address down to a root ending in a slash.
 * SelectFrameDocuments picks, from a JSON page snapshot, which frame documents are searched for
 * inputs. Snapshots are built by the helpers below with a url, a frameCount, iframe and frame
 * element lists, and the top document. The chosen documents are compared as "name=content"
 * strings, with the page's own document expected last.
 */
#include "siteinfo/framedocuments.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {
// Builds one frame element as a name, an address and a content value; the content may be null when
// the document cannot be read.
QJsonObject frame(const QString &name, const QString &address, const QJsonValue &content)
{
    return {{"name", name}, {"address", address}, {"content", content}};
}

QJsonObject snapshot(int frameCount, const QJsonArray &iframes, const QJsonArray &frames)
{
    return {{"url", "http://site.test/login/index.html"},
            {"frameCount", frameCount},
            {"iframes", iframes},
            {"frames", frames},
            {"top", "top"}};
}

// "name=content" for each listed document.
QStringList describe(const QList<FrameDocument> &documents)
{
    QStringList list;
    for (const FrameDocument &document : documents)
        list.append(document.frameName + "=" + document.content.toString());
    return list;
}

// The expected entry for the page's own document, which comes after every frame in each case.
const QString Top = QStringLiteral("No_Frame_No_Frame_No_Frame=top");
}

class TestFrameDocuments : public QObject
{
    Q_OBJECT

private slots:
    void siteRoot_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("root");
        QTest::newRow("page in a folder") << "http://www.example.com/a/b.html" << "http://www.example.com/";
        QTest::newRow("host with port, no slash") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/";
        QTest::newRow("slash as 10th character") << "https://x/y" << "https://x/";
        QTest::newRow("short host: appended slash") << "http://ab" << "http://ab/";
        QTest::newRow("no slash from the 10th on") << "http://a/b" << "http://a/b/";
        QTest::newRow("local file") << "file:///home/u/x.html" << "file:///home/";
        QTest::newRow("blank page") << "about:blank" << "about:blank/";
        QTest::newRow("empty") << "" << "/";
    }

    void siteRoot()
    {
        QFETCH(QString, address);
        QFETCH(QString, root);
        QCOMPARE(SiteRoot(address), root);
    }

    void selectsFrameDocuments_data()
    {
        QTest::addColumn<QJsonObject>("snapshot");
        QTest::addColumn<QStringList>("documents");

        const QString same = QStringLiteral("http://site.test/login/form.html");
        const QString other = QStringLiteral("http://other.test/form.html");

        QTest::newRow("no frames")
            << snapshot(0, {}, {}) << QStringList{Top};
        // Inline frames come first, then frame elements, then the page itself, each group in the
        // order listed.
        QTest::newRow("inline frames, then frames, then the page")
            << snapshot(4, {frame("a", same, "A"), frame("b", same, "B")},
                        {frame("c", same, "C"), frame("d", same, "D")})
            << QStringList{"a=A", "b=B", "c=C", "d=D", Top};
        // With a frameCount of 0 the frame lists are ignored and only the page itself is returned.
        QTest::newRow("frame elements without frame windows are not looked at")
            << snapshot(0, {frame("a", same, "A")}, {frame("c", same, "C")}) << QStringList{Top};
        // An inline frame with an empty name is skipped; the named one next to it is kept.
        QTest::newRow("inline frame without a name")
            << snapshot(2, {frame("", same, "A"), frame("b", same, "B")}, {})
            << QStringList{"b=B", Top};
        QTest::newRow("without an address")
            << snapshot(2, {frame("a", "", "A")}, {frame("c", "", "C")}) << QStringList{Top};
        QTest::newRow("another site")
            << snapshot(2, {frame("a", other, "A")}, {frame("c", other, "C")}) << QStringList{Top};
        // The address comparison is case-sensitive, so a host in capitals counts as another site.
        QTest::newRow("address differing in letter case")
            << snapshot(1, {}, {frame("c", "http://SITE.test/form.html", "C")}) << QStringList{Top};
        // Elements whose content is null are skipped, while a readable sibling frame is still
        // returned.
        QTest::newRow("document out of reach")
            << snapshot(3, {frame("a", same, QJsonValue::Null)}, {frame("c", same, QJsonValue::Null), frame("d", same, "D")})
            << QStringList{"d=D", Top};
        // Two elements with the same name are both returned; duplicates are not merged.
        QTest::newRow("two elements of one name")
            << snapshot(2, {frame("a", same, "A"), frame("a", same, "A")}, {})
            << QStringList{"a=A", "a=A", Top};
    }

    void selectsFrameDocuments()
    {
        QFETCH(QJsonObject, snapshot);
        QFETCH(QStringList, documents);
        QCOMPARE(describe(SelectFrameDocuments(snapshot)), documents);
    }

    void noSnapshotGivesNoDocuments_data()
    {
        QTest::addColumn<QJsonValue>("answer");
        QTest::newRow("script failed") << QJsonValue(QJsonValue::Null);
        QTest::newRow("page gone") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("not an object") << QJsonValue(QStringLiteral("x"));
    }

    void noSnapshotGivesNoDocuments()
    {
        QFETCH(QJsonValue, answer);
        // Any answer that is not an object gives an empty list, without even the page's own
        // document.
        QVERIFY(SelectFrameDocuments(answer).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFrameDocuments)
#include "tst_framedocuments.moc"
