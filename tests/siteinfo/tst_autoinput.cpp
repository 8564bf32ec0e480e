/*
 * Tests the auto-input helpers. One group reads a stored pattern of "frame%%%marker%%%name###"
 * pieces into entries, putting login values in place of the markers. Others derive a host from a
 * page address and decide whether a page load should apply a site's pattern. The rest apply
 * entries to a scripted page one script at a time and paste a single value through a scripted UI.
 * Each data-driven slot takes its cases from the matching _data slot, and the scripted page and UI
 * record scripts, keys, clipboard state and beeps so the test can compare them afterwards.
 */
#include "app/constants.h"
#include "siteinfo/autoinput.h"
#include "support/scriptedbrowserpage.h"
#include "support/scriptedui.h"

#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
// Each of the six LoginValues fields gets a different value, so the expected entries show which
// marker took which field: u_ID gives "user", u_Pass "pw", u_mail the address, and u_o1 to u_o3
// give "o1" to "o3".
const LoginValues Filled{"user", "pw", "me@mail.test", "o1", "o2", "o3"};
// AutoInputHost returns this marker for a blank page or an empty address, as derivesHost_data
// expects; a local file gives an empty string instead.
const QString Marker = QString::fromLatin1(Keys::NoMatchMarker);
}

// Registering these types lets QTest::addColumn and QFETCH carry them through the data tables.
Q_DECLARE_METATYPE(LoginValues)
Q_DECLARE_METATYPE(QList<AutoInputEntry>)

namespace QTest {
// With this specialization a failing QCOMPARE prints each entry as "frame | value | inputName"
// instead of raw bytes.
template <>
char *toString(const AutoInputEntry &entry)
{
    return QTest::toString(entry.frame + " | " + entry.value + " | " + entry.inputName);
}
}

class TestAutoInput : public QObject
{
    Q_OBJECT

private slots:
    void readsEntries_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<LoginValues>("values");
        QTest::addColumn<QList<AutoInputEntry>>("entries");

        // The frame text "$$$main" is kept as written, and only the marker in the middle part is
        // replaced, so the first piece becomes {"$$$main", "user", "loginid"}.
        QTest::newRow("page and frame")
            << "$$$main%%%z/z>u_ID%%%loginid###login%%%z/z>u_Pass%%%passwd###" << Filled
            << QList<AutoInputEntry>{{"$$$main", "user", "loginid"}, {"login", "pw", "passwd"}};
        QTest::newRow("every marker")
            << "m%%%z/z>u_mail%%%a###m%%%z/z>u_o1%%%b###m%%%z/z>u_o2%%%c###m%%%z/z>u_o3%%%d###" << Filled
            << QList<AutoInputEntry>{{"m", "me@mail.test", "a"}, {"m", "o1", "b"}, {"m", "o2", "c"}, {"m", "o3", "d"}};
        QTest::newRow("empty value")
            << "$$$main%%%z/z>u_o1%%%memo###" << LoginValues{"user", "pw", "", "", "", ""}
            << QList<AutoInputEntry>{{"$$$main", "", "memo"}};
        // A final piece with no closing "###" is still read as an entry.
        QTest::newRow("last entry without its terminator")
            << "$$$main%%%z/z>u_ID%%%a###$$$main%%%z/z>u_Pass%%%b" << Filled
            << QList<AutoInputEntry>{{"$$$main", "user", "a"}, {"$$$main", "pw", "b"}};
        // Empty and one-part pieces such as "garbage" give nothing, and so does the two-part ID
        // piece that lacks a name, which leaves only the Pass entry.
        QTest::newRow("pieces without separator or name")
            << "###garbage###$$$main%%%z/z>u_ID###$$$main%%%z/z>u_Pass%%%b###" << Filled
            << QList<AutoInputEntry>{{"$$$main", "pw", "b"}};
        // Marker matching is case-sensitive: "z/z>u_id" and "fixed" are not markers, so they are
        // copied into the value as literal text.
        QTest::newRow("markers are case-sensitive, unknown ones stay text")
            << "$$$main%%%z/z>u_id%%%a###$$$main%%%fixed%%%b###" << Filled
            << QList<AutoInputEntry>{{"$$$main", "z/z>u_id", "a"}, {"$$$main", "fixed", "b"}};
        // An entry is dropped when its substituted value contains "###"; only that entry is lost
        // and the ID entry before it is kept.
        QTest::newRow("value holding the terminator is not filled")
            << "$$$main%%%z/z>u_ID%%%a###$$$main%%%z/z>u_Pass%%%b###"
            << LoginValues{"user", "p###w", "", "", "", ""}
            << QList<AutoInputEntry>{{"$$$main", "user", "a"}};
        QTest::newRow("value holding the separator is not filled")
            << "$$$main%%%z/z>u_ID%%%a###$$$main%%%z/z>u_Pass%%%b###"
            << LoginValues{"u%%%b", "pw", "", "", "", ""}
            << QList<AutoInputEntry>{{"$$$main", "pw", "b"}};
        // A substituted value is not read again, so a login ID that spells a marker is filled
        // exactly as it is.
        QTest::newRow("value that reads like a marker stays as it is")
            << "$$$main%%%z/z>u_ID%%%a###" << LoginValues{"z/z>u_Pass", "pw", "", "", "", ""}
            << QList<AutoInputEntry>{{"$$$main", "z/z>u_Pass", "a"}};
        QTest::newRow("empty pattern") << "" << Filled << QList<AutoInputEntry>{};
    }

    void readsEntries()
    {
        QFETCH(QString, pattern);
        QFETCH(LoginValues, values);
        QFETCH(QList<AutoInputEntry>, entries);
        QCOMPARE(AutoInputEntries(pattern, values), entries);
    }

    void derivesHost_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("host");
        QTest::newRow("plain") << "http://example.com/login" << "example.com";
        QTest::newRow("www. dropped") << "https://www.example.com/" << "example.com";
        QTest::newRow("www. only in front") << "http://shop.www.example.com/" << "shop.www.example.com";
        QTest::newRow("port kept") << "http://www.127.0.0.1:8080/a" << "127.0.0.1:8080";
        QTest::newRow("no path") << "http://example.com" << "example.com";
        // A file address has no host, so the result is an empty string rather than the marker.
        QTest::newRow("local file") << "file:///home/u/x.html" << "";
        QTest::newRow("blank page") << "about:blank" << Marker;
        QTest::newRow("empty") << "" << Marker;
    }

    void derivesHost()
    {
        QFETCH(QString, address);
        QFETCH(QString, host);
        QCOMPARE(AutoInputHost(address), host);
    }

    // Each row gives a stored pattern, the loaded page address, the site's stored URL and whether
    // the pattern should be applied on load.
    void decidesOnLoad_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("siteUrl");
        QTest::addColumn<bool>("apply");

        const QString pattern = QStringLiteral("$$$main%%%z/z>u_ID%%%id###");
        QTest::newRow("same host") << pattern << "http://example.com/login" << "http://example.com/" << true;
        QTest::newRow("other page of the host") << pattern << "http://example.com/a/b?c" << "http://example.com/" << true;
        QTest::newRow("www. page, site without") << pattern << "http://www.example.com/" << "http://example.com/" << true;
        QTest::newRow("www. page, site with") << pattern << "https://www.example.com/" << "https://www.example.com/x" << true;
        QTest::newRow("page without, site with www.") << pattern << "http://example.com/" << "http://www.example.com/" << true;
        QTest::newRow("port in both") << pattern << "http://127.0.0.1:8080/" << "http://127.0.0.1:8080/login" << true;
        // The ports must agree: a page on port 8080 does not match a site stored without a port.
        QTest::newRow("port only in the page") << pattern << "http://127.0.0.1:8080/" << "http://127.0.0.1/login" << false;
        // Host names compare as DNS compares them.
        QTest::newRow("host case differs") << pattern << "http://example.com/" << "http://Example.com/" << true;
        QTest::newRow("other host") << pattern << "http://other.test/" << "http://example.com/" << false;
        QTest::newRow("blank page") << pattern << "about:blank" << "http://example.com/" << false;
        // A page received the stored login wherever its host occurred in the stored URL.
        QTest::newRow("local file fills no site") << pattern << "file:///tmp/a.html" << "http://example.com/" << false;
        // The page host must match as a whole name, so a host that is only the tail of the site's
        // host is refused.
        QTest::newRow("part of the site's host") << pattern << "http://rasel.test/" << "http://vendrasel.test/" << false;
        // Text in the site's query string is not taken as its host.
        QTest::newRow("host in the site's query") << pattern << "http://evil.test/" << "http://example.com/?next=http://evil.test/" << false;
        // The schemes must match: an http page does not receive an https site's login.
        QTest::newRow("http page of an https site") << pattern << "http://example.com/" << "https://example.com/" << false;
        // A page on the parent domain still gets the login of a site stored on a sub-domain,
        // example.com taking login.example.com's pattern.
        QTest::newRow("site on a sub-domain of the page") << pattern << "https://example.com/" << "https://login.example.com/" << true;
        // A pattern of only whitespace is never applied, whatever the hosts.
        QTest::newRow("blank pattern") << "  " << "http://example.com/" << "http://example.com/" << false;
    }

    void decidesOnLoad()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, address);
        QFETCH(QString, siteUrl);
        QFETCH(bool, apply);
        QCOMPARE(ShouldApplyAutoInputOnLoad(pattern, address, siteUrl), apply);
    }

    void appliesOneEntryAtATime()
    {
        ScriptedBrowserPage page;
        // Each script run takes the next answer in order. Only "set" counts as filled, so of the
        // four entries only the first and fourth count, and ApplyAutoInput returns 2.
        QStringList answers{"set", "unchanged", "noelement", "set"};
        page.answer = [&](const QString &) { return QJsonValue(answers.takeFirst()); };
        const QString pattern = QStringLiteral("m%%%z/z>u_ID%%%a###m%%%z/z>u_Pass%%%b###"
                                               "m%%%z/z>u_o1%%%c###f%%%z/z>u_o2%%%d###");
        QCOMPARE(ApplyAutoInput(&page, pattern, Filled, "http://site.test"), 2);
        QCOMPARE(page.scripts.size(), 4);
        // The fourth script is exactly the one AutoInputEntryScript builds for that entry, and the
        // site URL appears in it as a quoted string literal.
        QCOMPARE(page.scripts.at(3), AutoInputEntryScript({"f", "o2", "d"}, "http://site.test"));
        QVERIFY(page.scripts.at(3).contains("\"http://site.test\""));

        page.scripts.clear();
        // A pattern of only whitespace runs no script and fills nothing.
        QCOMPARE(ApplyAutoInput(&page, QStringLiteral(" \t"), Filled, "http://site.test"), 0);
        QVERIFY(page.scripts.isEmpty());
    }

    void stopsWhenThePageGoes()
    {
        // The page is created on the heap so that the queued lambda can delete it, and the
        // QPointer guard becomes null once that happens.
        auto *page = new ScriptedBrowserPage;
        QPointer<ScriptedBrowserPage> guard(page);
        int runs = 0;
        page->answer = [&](const QString &) {
            ++runs;
            // The deletion is only queued. The guard is null when ApplyAutoInput returns, and runs
            // is 1, which shows the queued delete ran between entries and the second entry was not
            // attempted after the page was gone.
            QTimer::singleShot(0, QCoreApplication::instance(), [guard] { delete guard.data(); });
            return QJsonValue(QStringLiteral("set"));
        };
        ApplyAutoInput(page, QStringLiteral("m%%%z/z>u_ID%%%a###m%%%z/z>u_Pass%%%b###"), Filled, "http://site.test");
        QVERIFY(guard.isNull());
        QCOMPARE(runs, 1);
    }

    void pastesKeyedInput_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("hasPage");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("focused");
        // A value with spaces is pasted as given with Ctrl+V ("^v") and then TAB, after the page
        // is focused once.
        QTest::newRow("value into the page") << " id " << true << 0 << QStringList{"^v", "{TAB}"} << 1;
        // An empty value only beeps: no keys are sent and the page is not focused.
        QTest::newRow("empty value beeps") << "" << true << 1 << QStringList{} << 0;
        // With no page the value only goes to the clipboard.
        QTest::newRow("no page: copied only") << "id" << false << 0 << QStringList{} << 0;
    }

    void pastesKeyedInput()
    {
        QFETCH(QString, value);
        QFETCH(bool, hasPage);
        QFETCH(int, beeps);
        QFETCH(QStringList, keys);
        QFETCH(int, focused);
        ScriptedUi ui;
        ScopedUi installed(ui);
        ScriptedBrowserPage page;
        PasteLoginValue(hasPage ? &page : nullptr, value);
        QCOMPARE(ui.beeps, beeps);
        QCOMPARE(ui.sentKeys(), keys);
        QCOMPARE(page.focusCount, focused);
        // The clipboard always ends up holding the value. It is marked secret, and one
        // ClearClipboard call is recorded, only when the value is not empty.
        QCOMPARE(ui.clipboard, value);
        QCOMPARE(ui.clipboardSecret, !value.isEmpty());
        QCOMPARE(ui.callsOf(ScriptedUi::Kind::ClearClipboard).size(), value.isEmpty() ? 0 : 1);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, which the QTimer::singleShot in
// stopsWhenThePageGoes needs for its queued deletion.
QTEST_GUILESS_MAIN(TestAutoInput)
#include "tst_autoinput.moc"
