/*
 * Drives a main window through MainWindowFixture against a local test server and checks two
 * behaviours. A page title that looks like HTML stays literal text in the tab bar, the window list
 * and their tooltips. A finished load leaves the focus in the box where the user was typing, but
 * takes it into the page when it was already there or on a control that takes no typing. init
 * builds a fresh user, site book, server routes and active window before each test, and cleanup
 * drops the fixture so nothing carries over. Every test navigates through loadInCurrentWindow,
 * which waits for the document to complete.
 */
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmMain.h"
#include "shell/windows/addressbar.h"
#include "siteinfo/windows/sitebook.h"
#include "support/windows/mainwindowfixture.h"
#include "support/windows/webenginetest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>

// What a page puts in its title stays text in our widgets, and a page that finishes
// loading does not take the keystrokes meant for our own boxes.
class TestPageTextAndFocus : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Handed to the fixture through installUi in init, before the window is opened.
    ScriptedUi m_ui;
    // A QPointer turns null once the window is destroyed, as happens when cleanup resets the
    // fixture.
    QPointer<frmMain> m_main;

    // The text a tooltip shows: Qt renders one that looks like HTML as markup.
    static QString shownText(const QString &toolTip)
    {
        // Plain text is returned unchanged, so "Plain" gives "Plain". Rich text is rendered first,
        // so a title escaped inside markup comes back as the literal title the user sees.
        if (!Qt::mightBeRichText(toolTip))
            return toolTip;
        QTextDocument document;
        document.setHtml(toolTip);
        return document.toPlainText().trimmed();
    }

    BrowserWindows &windows() const { return m_main->browserWindows(); }

    bool loadInCurrentWindow(const QString &path)
    {
        // The spy is made before Navigate2 so that a documentComplete emitted quickly is not
        // missed.
        QSignalSpy done(&windows(), &BrowserWindows::documentComplete);
        windows().currentWindow()->Navigate2(m_fixture->page(path));
        // Returns false if no document completes within 15 seconds.
        if (!done.wait(15000))
            return false;
        QTest::qWait(300); // focus changes of the page reach us through the event loop
        return true;
    }

    bool focusIsInThePage() const
    {
        QWidget *focus = QApplication::focusWidget();
        BrowserWindow *window = windows().currentWindow();
        // The focus counts as in the page when it is on the browser window itself or on any widget
        // inside it.
        return focus && window && (focus == window || window->isAncestorOf(focus));
    }

    static QString textOf(QWidget *box)
    {
        if (auto *combo = qobject_cast<QComboBox *>(box))
            return combo->currentText();
        if (auto *line = qobject_cast<QLineEdit *>(box))
            return line->text();
        // Anything that is not a combo box or a line edit is taken as a QPlainTextEdit, so every
        // data row must name one of these three kinds.
        return qobject_cast<QPlainTextEdit *>(box)->toPlainText();
    }

    void typeIntoTheWindow(const QString &keys)
    {
        // Keys go to the main window's handle, not to a widget, so they land wherever the focus
        // really is. toLatin1 limits the keys to Latin-1 characters.
        for (const QChar c : keys)
            QTest::keyClick(m_main->windowHandle(), c.toLatin1());
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(m_fixture->createUser());
        QVERIFY(m_fixture->book().addSite(1, QStringLiteral("Bank")));
        m_fixture->showAreasAtStart();
        QVERIFY(m_fixture->startServer());
        // A title whose whole text looks like an img tag.
        m_fixture->server().addRoute("/markup", "<html><head><title><img src=file:///etc/passwd></title></head>"
                                                "<body>markup</body></html>");
        // The input field gives the loaded page a box of its own that could claim the focus.
        m_fixture->server().addRoute("/plain", "<html><head><title>Plain</title></head>"
                                               "<body><input name='q'></body></html>");
        m_fixture->installUi(m_ui);
        QVERIFY(m_fixture->openWindow(MainWindowFixture::Activation::Active));
        m_main = m_fixture->window();
    }

    void cleanup() { m_fixture.reset(); }

    void titleLikeMarkupShowsAsText()
    {
        const QString title = QStringLiteral("<img src=file:///etc/passwd>");
        QVERIFY(loadInCurrentWindow("/markup"));
        auto *tabs = m_main->findChild<QTabBar *>("tabMenu");
        auto *list = m_main->findChild<QTableWidget *>("msgWindowList");
        // Retried because the tab text is updated only after the title arrives from the page.
        QTRY_COMPARE_WITH_TIMEOUT(tabs->tabText(0), title, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(list->item(0, 0)->text(), title, 10000);
        QCOMPARE(shownText(tabs->tabToolTip(0)), title);
        QCOMPARE(shownText(list->item(0, 0)->toolTip()), title);
        // A title without markup keeps its tooltip as it is.
        QVERIFY(loadInCurrentWindow("/plain"));
        // Compared raw, without shownText, so a plain title must not be wrapped in markup at all.
        QTRY_COMPARE_WITH_TIMEOUT(tabs->tabToolTip(0), QStringLiteral("Plain"), 10000);
    }

    void loadKeepsTheFocusInOurTextBoxes_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("address bar") << "address";
        QTest::newRow("site address") << "txtURL";
        QTest::newRow("site memo") << "txtMemo";
        QTest::newRow("site search box") << "cboSerch";
    }

    void loadKeepsTheFocusInOurTextBoxes()
    {
        QFETCH(QString, box);
        // Every row first shows the site info for US1, so the site panel's boxes are filled before
        // one of them is focused.
        QVERIFY(m_main->siteBook()->siteInfo()->ShowSiteInfo(QStringLiteral("US1")));
        // The address bar comes from addressBar() rather than being looked up by object name.
        QWidget *target = box == QLatin1String("address") ? static_cast<QWidget *>(m_main->addressBar())
                                                          : m_main->findChild<QWidget *>(box);
        QVERIFY(target);
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());

        QVERIFY(loadInCurrentWindow("/plain"));

        // Checked once, without retrying, because loadInCurrentWindow has already waited for the
        // page's focus changes.
        QVERIFY(target->hasFocus());
        typeIntoTheWindow(QStringLiteral("xyz"));
        // endsWith allows for text the box already held. On failure, the message prints what the
        // box actually contains.
        QVERIFY2(textOf(target).endsWith(QStringLiteral("xyz")), qPrintable(textOf(target)));
    }

    // From the page itself, or from a control that takes no typing, the focus goes to
    // the page that loaded, as before.
    void loadTakesTheFocusFromPagesAndButtons_data()
    {
        QTest::addColumn<bool>("fromTree");
        QTest::newRow("the page") << false;
        QTest::newRow("the site tree") << true;
    }

    void loadTakesTheFocusFromPagesAndButtons()
    {
        QFETCH(bool, fromTree);
        if (fromTree)
            m_main->siteTree()->setFocus();
        else
            windows().focusCurrentWindow();
        // First establishes where the focus starts, so the check after the load shows a real move
        // into the page.
        QTRY_VERIFY(fromTree ? QApplication::focusWidget() == m_main->siteTree() : focusIsInThePage());

        QVERIFY(loadInCurrentWindow("/plain"));

        // Retried because the focus reaches the page through the event loop.
        QTRY_VERIFY(focusIsInThePage());
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestPageTextAndFocus)
#include "tst_pagetextandfocus.moc"
