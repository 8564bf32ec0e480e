/*
 * Drives a SiteInfoPanel built in Simple mode inside SimpleHost. SimpleHost serves the panel its
 * site store and, when servedPage is set, a browser page, and it logs every browser request and
 * every autoInputReadyChanged value. Each test starts from init, which puts one site with ID 7
 * into a fresh temporary book, installs the scripted UI so clipboard text, sent keys and beeps can
 * be read back, and shows the host active. Tests reach the panel's widgets by object name and
 * check them, the store, and what the host and the scripted UI recorded.
 */
#include "siteinfo/siterecord.h"
#include "siteinfo/windows/frmEncryption.h"
#include "siteinfo/windows/siteinfopanel.h"
#include "support/scriptedbrowserpage.h"
#include "support/scriptedui.h"
#include "support/tempsitebook.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A window like the simple mode one: it hosts the panel, serves an outside browser or not,
// and records what it is asked.
class SimpleHost : public QWidget, public SiteBookHost, public CurrentPage
{
public:
    // Null until init points it at the temporary book's store; siteStore hands it to the panel as
    // it is.
    SiteStore *store = nullptr;
    // Returned by currentPage; null means no outside browser is served, and then nothing may be
    // pasted anywhere.
    BrowserPage *servedPage = nullptr;
    // One entry per autoInputReadyChanged emission, in order, appended by the connection made in
    // init.
    QList<bool> idPassStates;
    // Holds addresses and the markers "area", "new" and "spare" in the order asked, so an empty
    // list proves the panel requested nothing.
    QStringList browserRequests;

    SiteStore *siteStore() override { return store; }
    CurrentPage &pages() override { return *this; }
    void showSiteInfoArea() override { browserRequests << QStringLiteral("area"); }
    QByteArray siteBookKey() const override { return {}; } // no dialog opens the book here

    BrowserPage *currentPage() const override { return servedPage; }
    void openAddress(const QString &address, bool newWindow) override
    {
        // A new-window request logs "new" before the address, so it reads as two entries.
        if (newWindow)
            openNewWindow();
        browserRequests << address;
    }
    void openNewWindow() override { browserRequests << QStringLiteral("new"); }
    void showSpareWindow() override { browserRequests << QStringLiteral("spare"); }
};

} // namespace

class TestSiteInfoPanelSimple : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSiteBook> m_book;
    // Reassigned in init so each test starts with empty clipboard, key and beep records.
    ScriptedUi m_ui;
    std::unique_ptr<ScopedUi> m_scopedUi;
    std::unique_ptr<SimpleHost> m_host;
    // Not deleted here: the layout makes it a child of the host, so resetting m_host deletes it.
    SiteInfoPanel *m_panel = nullptr;

    QLineEdit *box(const QString &name) const { return m_panel->findChild<QLineEdit *>(name); }

private slots:
    void init()
    {
        m_book = std::make_unique<TempSiteBook>();
        SiteRecord site;
        site.SiteID = 7;
        site.SiteName = QStringLiteral("Shop");
        site.SiteURL = QStringLiteral("https://shop.example/");
        site.UserID = StoredCredential(QStringLiteral("hanako"));
        site.AutoInput = StoredCredential(QStringLiteral("pattern"));
        QVERIFY(m_book->store().insertSite(site));
        m_ui = ScriptedUi();
        m_scopedUi = std::make_unique<ScopedUi>(m_ui);
        m_host = std::make_unique<SimpleHost>();
        m_host->store = &m_book->store();
        m_panel = new SiteInfoPanel(SiteInfoPanel::Mode::Simple, *m_host, m_host.get());
        // The host is the context object, so the connection ends with the host and the lambda
        // never appends to a deleted list.
        connect(m_panel, &SiteInfoPanel::autoInputReadyChanged, m_host.get(),
                [host = m_host.get()](bool ready) { host->idPassStates.append(ready); });
        (new QVBoxLayout(m_host.get()))->addWidget(m_panel);
        m_host->show();
        m_host->activateWindow();
        // Focus-driven steps, such as leaving a box to save it, need an active window.
        QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    }

    void cleanup()
    {
        // The host, and the panel with it, goes before the scripted UI and the book it was built
        // over.
        m_host.reset();
        m_scopedUi.reset();
        m_book.reset();
    }

    void controlsOfTheSimpleWindow()
    {
        for (const char *absent : {"chkIDHide", "cmdOpenSite", "lblSiteInfoCaption"})
            QVERIFY(!m_panel->findChild<QWidget *>(absent));
        QCOMPARE(m_panel->findChild<QPushButton *>("cmdLoginData(1)")->text(), QStringLiteral("Pass"));
        QCOMPARE(m_panel->findChild<QPushButton *>("cmdRndStr")->text(), QStringLiteral("ランダム文字"));
        for (const char *name : {"txtURL", "txtSiteName", "txtLoginData(0)", "txtLoginData(5)"}) {
            QVERIFY(!box(name)->isReadOnly());
            QCOMPARE(box(name)->palette().color(QPalette::Base), QColor(Qt::white));
        }
    }

    // The random string button opens its dialog modally over the window; the copy lands
    // on the clipboard.
    void randomStringButtonOpensTheDialog()
    {
        QString shown;
        bool modal = false;
        // The click on cmdRndStr returns only after the modal dialog has closed, so this
        // zero-delay timer fires inside the dialog's event loop and can read and close it; with no
        // modal frmEncryption active it returns and modal stays false.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<frmEncryption *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            modal = dialog->isModal() && dialog->parentWidget() == m_host.get();
            shown = dialog->findChild<QLineEdit *>("txtAutoPass")->text();
            // After Command2 and then Command1, the asserts below require that the clipboard holds
            // the shown text and that no modal widget remains.
            QTest::mouseClick(dialog->findChild<QPushButton *>("Command2"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton *>("Command1"), Qt::LeftButton);
        });
        QTest::mouseClick(m_panel->findChild<QPushButton *>("cmdRndStr"), Qt::LeftButton);
        QVERIFY(modal);
        QCOMPARE(shown.size(), 8);
        QCOMPARE(m_ui.clipboard, shown);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void treeClickOnlyShowsTheSite()
    {
        // Showing a site from the tree fills the boxes without asking the host for any browser
        // action.
        m_panel->NodeClick(QStringLiteral("US7"), QStringLiteral("Shop"));
        QCOMPARE(box("txtLoginData(0)")->text(), QStringLiteral("hanako"));
        QCOMPARE(box("txtLoginData(0)")->echoMode(), QLineEdit::Normal); // never masked
        // Showing the stored site emits readiness exactly once, with true.
        QCOMPARE(m_host->idPassStates, QList<bool>{true});
        QVERIFY(m_host->browserRequests.isEmpty());
        // A key of the other form leaves siteKey at the site that was shown before.
        m_panel->NodeClick(QStringLiteral("UG7"), QStringLiteral("folder"));
        QCOMPARE(m_panel->siteKey(), QStringLiteral("US7")); // folders show nothing
    }

    void leavingABoxSaves()
    {
        QVERIFY(m_panel->ShowSiteInfo(QStringLiteral("US7")));
        QLineEdit *name = box("txtSiteName");
        QTest::mouseClick(name, Qt::LeftButton);
        // Focus arrives through events, so it is awaited, and pending events are processed so the
        // box has handled getting focus before typing starts.
        QTRY_VERIFY(name->hasFocus());
        QCoreApplication::processEvents();
        // The saved name is "Market", not "Shop" with text added: the box selected its whole text
        // on focus so the typing replaced it, and the blanks are trimmed when the name is saved.
        QTest::keyClicks(name, QStringLiteral(" Market "));
        // Moving focus away is what saves the box; QTRY waits for the focus change to land.
        box("txtURL")->setFocus();
        QTRY_VERIFY(!name->hasFocus());
        QCOMPARE(m_book->store().site(7)->SiteName, QStringLiteral("Market"));
        // Saving also stamps the record with today's date.
        QCOMPARE(m_book->store().site(7)->LastUpDate, UpdateStamp(QDate::currentDate()));
    }

    void loginButtonPastesOnlyIntoAServedBrowser_data()
    {
        QTest::addColumn<bool>("served");
        QTest::newRow("served browser") << true;
        QTest::newRow("none") << false;
    }
    void loginButtonPastesOnlyIntoAServedBrowser()
    {
        QFETCH(bool, served);
        // The page lives on this stack frame; servedPage points at it only in the served row.
        ScriptedBrowserPage page;
        m_host->servedPage = served ? &page : nullptr;
        QVERIFY(m_panel->ShowSiteInfo(QStringLiteral("US7")));
        // The ID reaches the clipboard in both rows, and both beep once; only with a served page
        // is that page focused once and sent "^v" then "{TAB}".
        QTest::mouseClick(m_panel->findChild<QPushButton *>("cmdLoginData(0)"), Qt::LeftButton);
        QCOMPARE(m_ui.clipboard, QStringLiteral("hanako"));
        QCOMPARE(page.focusCount, served ? 1 : 0);
        QCOMPARE(m_ui.sentKeys(), served ? QStringList({"^v", "{TAB}"}) : QStringList());
        QCOMPARE(m_ui.beeps, 1);
    }
};

QTEST_MAIN(TestSiteInfoPanelSimple)
#include "tst_siteinfopanelsimple.moc"
