/*
 * Loads the search and translation pages shipped as resources into a bare page and checks the
 * address each form sends to the outside service after SubmitFormScript submits it. RecordingPage
 * logs every navigation request and refuses each https one, so the tests read the outgoing address
 * without reaching the network. A page opened as a new window is another RecordingPage, reached
 * through opened. run and load block on the engine's callbacks, so each step sees the result of
 * the one before.
 */
#include "shell/formsubmit.h"
#include "support/windows/webenginetest.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

// A page that records where it is sent and keeps every outside address off the network.
class RecordingPage : public QWebEnginePage
{
public:
    explicit RecordingPage(QWebEngineProfile *profile, QObject *parent = nullptr)
        : QWebEnginePage(profile, parent)
    {
    }

    // Every address passed to acceptNavigationRequest, in order, including the refused ones.
    QList<QUrl> requested;
    // Null until the page asks for a new window. It is a QObject child of this page, and each new
    // request replaces the pointer.
    RecordingPage *opened = nullptr;

    // Returns the first https address requested, or nothing if there was none.
    std::optional<QUrl> outsideRequest() const
    {
        for (const QUrl &url : requested)
            if (url.scheme() == QLatin1String("https"))
                return url;
        return std::nullopt;
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        requested.append(url);
        // Returning false refuses the navigation, so https addresses are recorded but never
        // loaded, while other schemes load as usual.
        return url.scheme() != QLatin1String("https");
    }

    QWebEnginePage *createWindow(WebWindowType) override
    {
        opened = new RecordingPage(profile(), this);
        return opened;
    }
};

class TestShippedPages : public QObject
{
    Q_OBJECT

    QWebEngineProfile m_profile;

    QVariant run(QWebEnginePage &page, const QString &script)
    {
        QVariant result;
        bool done = false;
        // ApplicationWorld runs the script apart from the page's own scripts.
        page.runJavaScript(script, QWebEngineScript::ApplicationWorld, [&](const QVariant &value) {
            result = value;
            done = true;
        });
        // QTRY macros return from the enclosing function on failure, so they need one returning
        // void. On a timeout the failure is recorded and run returns an empty QVariant.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(done, 15000); }();
        return result;
    }

    bool load(QWebEnginePage &page, const QUrl &url)
    {
        QSignalSpy finished(&page, &QWebEnginePage::loadFinished);
        page.load(url);
        // The last loadFinished carries the ok flag, so this is false on a timeout or on a failed
        // load.
        return finished.wait(15000) && finished.last().first().toBool();
    }

private slots:
    void initTestCase()
    {
        // Registers the vendrasel resources so the shipped pages can be loaded from them.
        Q_INIT_RESOURCE(vendrasel);
    }

    void searchPageHasBothForms()
    {
        RecordingPage page(&m_profile);
        QVERIFY(load(page, QUrl(QStringLiteral(VENDRASEL_SEARCH_PAGE))));
        const QVariantMap forms = run(page, QStringLiteral(
            "({ count: document.forms.length,"
            "   q: !!document.forms[0].elements.namedItem('q'),"
            "   P: !!document.forms[1].elements.namedItem('P') })")).toMap();
        // Two forms: the first has field q and the second has field P.
        QCOMPARE(forms.value("count").toInt(), 2);
        QVERIFY(forms.value("q").toBool());
        QVERIFY(forms.value("P").toBool());
    }

    void searchFormsReachTheSearchEngines_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("parameter");

        QTest::newRow("Google") << 0 << "q" << "www.google.com" << "q";
        QTest::newRow("Yahoo! JAPAN") << 1 << "P" << "search.yahoo.co.jp" << "p";
    }

    void searchFormsReachTheSearchEngines()
    {
        QFETCH(int, form);
        QFETCH(QString, field);
        QFETCH(QString, host);
        QFETCH(QString, parameter);

        RecordingPage page(&m_profile);
        QVERIFY(load(page, QUrl(QStringLiteral(VENDRASEL_SEARCH_PAGE))));
        // The value mixes non-ASCII text, a space and an ampersand, so the form's encoding is
        // tested.
        QVERIFY(run(page, SubmitFormScript(form, field, QStringLiteral("パソコン & co"))).toBool());
        QTRY_VERIFY_WITH_TIMEOUT(page.outsideRequest().has_value(), 15000);
        const QUrl target = *page.outsideRequest();
        QCOMPARE(target.host(), host);
        // Form submission encodes a space as '+', which FullyDecoded leaves in place, so it is
        // turned back into a space before comparing.
        QCOMPARE(QUrlQuery(target).queryItemValue(parameter, QUrl::FullyDecoded).replace('+', ' '),
                 QStringLiteral("パソコン & co"));
    }

    void translationPageForwardsTheAddressInANewWindow()
    {
        RecordingPage page(&m_profile);
        QVERIFY(load(page, QUrl(QStringLiteral(VENDRASEL_TRANSLATE_PAGE))));
        const QString address = QStringLiteral("http://www.example.com/en/page.html?a=1&b=2");
        QVERIFY(run(page, SubmitFormScript(0, QStringLiteral("wb_url"), address)).toBool());
        // The translation form targets a new window, so its request shows up on opened.
        QTRY_VERIFY_WITH_TIMEOUT(page.opened, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(page.opened->outsideRequest().has_value(), 15000);
        const QUrl target = *page.opened->outsideRequest();
        QCOMPARE(target.host(), QStringLiteral("translate.google.com"));
        const QUrlQuery query(target);
        // The address carries its own ? and &, so it only comes back whole if the form encoded it
        // inside u.
        QCOMPARE(query.queryItemValue("u", QUrl::FullyDecoded), address);
        QCOMPARE(query.queryItemValue("sl"), QStringLiteral("en"));
        QCOMPARE(query.queryItemValue("tl"), QStringLiteral("ja"));
        QVERIFY(!page.outsideRequest()); // the page itself stays
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestShippedPages)
#include "tst_shippedpages.moc"
