#include "app/windows/imagelist.h"
#include "app/inifile.h"
#include "app/modDecrear.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmMain.h"
#include "shell/windows/maintoolbar.h"
#include "support/windows/mainwindowfixture.h"
#include "support/windows/webenginetest.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

class TestFrmMain : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    ScriptedUi m_ui;
    QPointer<frmMain> m_main; // the fixture's window

    QString page(const QString &path) const { return m_fixture->page(path); }

    QTableWidget *windowList() const { return m_main->findChild<QTableWidget *>("msgWindowList"); }
    QTabBar *tabs() const { return m_main->findChild<QTabBar *>("tabMenu"); }
    QMenu *windowMenu() const { return m_main->findChild<QMenu *>("tdwnWinListMenu"); }
    QAction *toolbarAction(const QString &key) const { return m_main->findChild<QAction *>(key); }

    QList<int> listedWindows() const
    {
        QList<int> indexes;
        for (int row = 0; row < windowList()->rowCount(); ++row)
            indexes.append(windowList()->item(row, 2)->text().toInt());
        return indexes;
    }

    // Opens a page in a new window and waits until the list shows it.
    int openWindow(const QString &path)
    {
        m_main->browserWindows().OpenAddress(page(path), true);
        const int index = m_main->browserWindows().CurrentWindow();
        QSignalSpy done(m_main->browserWindows().browserWindow(index), &BrowserWindow::DocumentComplete);
        done.wait(15000);
        return index;
    }

    void waitForLoad(int index)
    {
        QSignalSpy done(m_main->browserWindows().browserWindow(index), &BrowserWindow::DocumentComplete);
        QVERIFY(done.wait(15000));
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(m_fixture->createUser());
        m_fixture->showAreasAtStart();
        QVERIFY(m_fixture->startServer());
        HttpServer &server = m_fixture->server();
        for (const QString &name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            server.addRoute("/" + name, QStringLiteral("<html><head><title>Page %1</title></head>"
                                                       "<body>%1</body></html>").arg(name).toUtf8());
        server.addRoute("/framed", "<html><head><title>Framed</title></head><body>"
                                   "<iframe name='ad' src='/c'></iframe></body></html>");
        server.addRoute("/opener", "<html><head><title>Opener</title></head><body>"
                                   "<script>function pop(){ window.open('/b', '_blank'); }</script>"
                                   "</body></html>");
        m_fixture->installUi(m_ui);
        QVERIFY(m_fixture->openWindow());
        m_main = m_fixture->window();
    }

    void cleanup()
    {
        m_fixture.reset();
    }

    void startShowsOneWindowEverywhere()
    {
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 1);
        QCOMPARE(listedWindows(), QList<int>{1});
        QCOMPARE(tabs()->count(), 1);
        QCOMPARE(tabs()->tabData(0).toString(), QStringLiteral("tabWinList_C1"));
        QCOMPARE(windowMenu()->actions().size(), 1);
        QCOMPARE(windowMenu()->actions().first()->objectName(), QStringLiteral("tdwnWinList_C1"));
        QVERIFY(!windowMenu()->actions().first()->isEnabled());
        QCOMPARE(windowList()->item(0, 0)->background().color(), QColor(255, 255, 0));
        QVERIFY(m_main->windowTitle().startsWith(QStringLiteral("VendraSel - ")));
        QVERIFY(m_ui.messages().isEmpty());
        // No dead buttons: those whose commands the program lacks are grey.
        QVERIFY(toolbarAction("tcmdBrowReload")->isEnabled());
        QVERIFY(toolbarAction("tcmdAddBookMark")->isEnabled());
        QVERIFY(toolbarAction("tcmdLinkList")->isEnabled());
    }

    // A list is written for the current window's page and opens in a new current window.
    void linkListOpensInANewWindow()
    {
        const int pageWindow = openWindow("/framed");
        QMenu *menu = m_main->toolbar()->menu(QStringLiteral("tcmdLinkList"));
        QAction *textLinks = nullptr;
        for (QAction *entry : menu->actions())
            textLinks = entry->objectName() == QLatin1String("tcmdLinkList_C2") ? entry : textLinks;
        QVERIFY(textLinks);
        textLinks->trigger();
        const int listWindow = m_main->browserWindows().CurrentWindow();
        QVERIFY(listWindow != pageWindow);
        waitForLoad(listWindow);
        QCOMPARE(m_main->browserWindows().browserWindow(listWindow)->LocationURL(),
                 QUrl::fromLocalFile(UserPaths::linkList(MainWindowFixture::UserId)).toString());
        QVERIFY(QFile::exists(UserPaths::linkList(MainWindowFixture::UserId)));
        QVERIFY(m_ui.messages().isEmpty());
    }

    void closingCurrentPicksMostRecentlyActivated()
    {
        openWindow("/a");
        openWindow("/b");
        QCOMPARE(listedWindows(), QList<int>({1, 2, 3}));
        m_main->browserWindows().ActivateWindow(3);
        m_main->browserWindows().ActivateWindow(1);
        m_main->browserWindows().ActivateWindow(2);
        m_main->browserWindows().CloseBrowserWindow(2);
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 1);
        QCOMPARE(listedWindows(), QList<int>({1, 3}));
        QCOMPARE(tabs()->count(), 2);
        QCOMPARE(tabs()->tabData(tabs()->currentIndex()).toString(), QStringLiteral("tabWinList_C1"));
    }

    void closingTheLastWindowEmptiesEverything()
    {
        m_main->browserWindows().CloseBrowserWindow(1);
        QCOMPARE(m_main->browserWindows().CurrentWindow(), -1);
        QCOMPARE(windowList()->rowCount(), 0);
        QCOMPARE(tabs()->count(), 0);
        QVERIFY(windowMenu()->actions().isEmpty());
        QCOMPARE(m_main->browserWindows().CountBrowserWindows(), 0);

        m_main->browserWindows().OpenAddress(page("/a"));
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 1);
        waitForLoad(1);
        QCOMPARE(listedWindows(), QList<int>{1});
    }

    void freedIndexIsReusedAndJoinsAtTheEnd()
    {
        openWindow("/a");
        openWindow("/b");
        m_main->browserWindows().CloseBrowserWindow(2);
        QCOMPARE(listedWindows(), QList<int>({1, 3}));
        QCOMPARE(openWindow("/c"), 2);
        QCOMPARE(listedWindows(), QList<int>({1, 3, 2}));
    }

    void tabAndWindowListSwitchWindows()
    {
        openWindow("/a");
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 2);
        tabs()->setCurrentIndex(0);
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 1);
        const QRect cell = windowList()->visualItemRect(windowList()->item(1, 0));
        QTest::mousePress(windowList()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 2);
        const QRect close = windowList()->visualItemRect(windowList()->item(1, 1));
        QTest::mousePress(windowList()->viewport(), Qt::LeftButton, {}, close.center());
        QCOMPARE(listedWindows(), QList<int>{1});
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 1);
    }

    // Only the left button switches or closes; the other buttons leave the list alone.
    void windowListIgnoresOtherButtons_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("column");
        QTest::newRow("right on text") << Qt::RightButton << 0;
        QTest::newRow("right on close") << Qt::RightButton << 1;
        QTest::newRow("middle on text") << Qt::MiddleButton << 0;
        QTest::newRow("middle on close") << Qt::MiddleButton << 1;
    }

    void windowListIgnoresOtherButtons()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, column);
        openWindow("/a");
        QCOMPARE(listedWindows(), QList<int>({1, 2}));
        const QRect cell = windowList()->visualItemRect(windowList()->item(0, column));
        QTest::mouseClick(windowList()->viewport(), button, {}, cell.center());
        QCOMPARE(listedWindows(), QList<int>({1, 2}));
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 2);
        QTest::mousePress(windowList()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(listedWindows(), column == 0 ? QList<int>({1, 2}) : QList<int>({2}));
        QCOMPARE(m_main->browserWindows().CurrentWindow(), column == 0 ? 1 : 2);
    }

    // A window whose first page is still loading was never activated; closing the window
    // before it must still leave it current.
    void closingBeforeTheNextPageLoadsKeepsAWindowCurrent()
    {
        m_fixture->server().holdPath("/slow");
        m_main->browserWindows().OpenAddress(page("/slow"), true);
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 2);
        QCOMPARE(listedWindows(), QList<int>{1}); // listed when its page completes
        const QRect close = windowList()->visualItemRect(windowList()->item(0, 1));
        QTest::mousePress(windowList()->viewport(), Qt::LeftButton, {}, close.center());
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 2);
        QCOMPARE(listedWindows(), QList<int>{2});
        QCOMPARE(tabs()->count(), 1);
        QCOMPARE(tabs()->tabData(0).toString(), QStringLiteral("tabWinList_C2"));
    }

    void popupAsksFirstWhenToggled()
    {
        const int opener = openWindow("/opener");
        toolbarAction("tchkNewWin")->setChecked(true);
        m_ui.messageAnswers.enqueue(UiServices::Answer::Cancel);
        m_main->browserWindows().browserWindow(opener)->page()->runJavaScript("pop()");
        QTRY_COMPARE(m_ui.messages().size(), 1);
        QCOMPARE(m_ui.messages().first().text,
                 QStringLiteral("新しいウィンドウが開かれようとしています。\r\nページを開きますか？"));
        QCOMPARE(m_ui.messages().first().title, QStringLiteral("新しいウィンドウ"));
        QCOMPARE(m_ui.messages().first().buttons, UiServices::Buttons::OkCancel);
        QTest::qWait(300);
        QCOMPARE(m_main->browserWindows().CountBrowserWindows(), 2);

        m_ui.messageAnswers.enqueue(UiServices::Answer::Ok);
        m_main->browserWindows().browserWindow(opener)->page()->runJavaScript("pop()");
        QTRY_COMPARE(m_main->browserWindows().CountBrowserWindows(), 3);
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(m_main->browserWindows().browserWindow(3)->LocationURL(), page("/b"), 15000);
    }

    void pageClosingItselfGoesThroughTheBookkeeping()
    {
        const int opener = openWindow("/opener");
        m_main->browserWindows().browserWindow(opener)->page()->runJavaScript("pop()");
        QTRY_COMPARE(m_main->browserWindows().CountBrowserWindows(), 3);
        const int popup = m_main->browserWindows().CurrentWindow();
        QTRY_COMPARE_WITH_TIMEOUT(m_main->browserWindows().browserWindow(popup)->LocationURL(), page("/b"), 15000);
        m_main->browserWindows().ActivateWindow(1);
        m_main->browserWindows().ActivateWindow(popup);
        m_main->browserWindows().browserWindow(popup)->page()->runJavaScript("window.close()");
        QTRY_COMPARE(m_main->browserWindows().CountBrowserWindows(), 2);
        QVERIFY(!m_main->browserWindows().BrowserWindowExists(popup));
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 1);
        QCOMPARE(listedWindows(), QList<int>({1, opener}));
    }

    void addressBarShowsTheTopLevelPage()
    {
        auto *addressBar = m_main->findChild<QComboBox *>("cboUrlHistory");
        m_main->browserWindows().OpenAddress(page("/framed"));
        waitForLoad(1);
        QCOMPARE(addressBar->currentText(), page("/framed"));
        // A frame that navigates later leaves the address alone.
        const auto servedB = [this] {
            const QList<HttpServer::Request> &requests = m_fixture->server().requests();
            return std::count_if(requests.cbegin(), requests.cend(),
                                 [](const HttpServer::Request &r) { return r.path == QStringLiteral("/b"); });
        };
        const auto before = servedB();
        m_main->browserWindows().browserWindow(1)->page()->runJavaScript("frames['ad'].location.href = '/b'");
        QTRY_VERIFY_WITH_TIMEOUT(servedB() > before, 15000);
        QTest::qWait(200);
        QCOMPARE(addressBar->currentText(), page("/framed"));
    }

    void reloadRebuildsTheTreeWhereTheFocusStays()
    {
        QVERIFY(m_fixture->book().addFolder(1, "Shops"));
        auto *tree = m_main->findChild<QTreeWidget *>("treList");
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main));
        WriteIniValue("FormSize", "LeftArea", "1", m_fixture->settingsPath());
        m_main->LayOutMainWindow();
        tree->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), tree);
        WriteIniValue("FormSize", "LeftArea", "0", m_fixture->settingsPath());

        m_main->ReloadSiteTree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Shops(0)"));
        QCOMPARE(ReadIniValue("FormSize", "LeftArea", 5, m_fixture->settingsPath()), QStringLiteral("1"));
        QVERIFY(tree->isVisible());
        // Leaving the focus alone keeps it out of the panel, whose boxes save when left.
        QCOMPARE(QApplication::focusWidget(), tree);
    }

    void downloadAsksWhereToSave()
    {
        m_fixture->server().addRoute("/data.bin", "0123456789", "application/octet-stream");
        const QString target = m_fixture->book().baseFolder() + QStringLiteral("/saved.bin");
        m_ui.fileAnswers.enqueue(target);
        m_main->browserWindows().OpenAddress(page("/data.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(m_ui.callsOf(ScriptedUi::Kind::SaveFile).size(), 1, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target), 15000);
        QFile saved(target);
        QTRY_COMPARE_WITH_TIMEOUT(saved.size(), qint64(10), 15000);

        // Cancelling the dialog saves nothing.
        m_main->browserWindows().OpenAddress(page("/data.bin"));
        QTRY_COMPARE_WITH_TIMEOUT(m_ui.callsOf(ScriptedUi::Kind::SaveFile).size(), 2, 15000);
        QCOMPARE(QDir(m_fixture->book().baseFolder()).entryList({"*.bin"}), QStringList{"saved.bin"});
    }

    void backgroundStateShowsWhenCurrent()
    {
        m_main->browserWindows().OpenAddress(page("/a"));
        waitForLoad(1);
        m_main->browserWindows().OpenAddress(page("/b"));
        waitForLoad(1);
        QVERIFY(toolbarAction("tdwnBrowBack")->isEnabled());
        openWindow("/c");
        QVERIFY(!toolbarAction("tdwnBrowBack")->isEnabled());

        auto *lock = m_main->findChild<QLabel *>("imgSecurlockIcon");
        emit m_main->browserWindows().browserWindow(1)->SetSecureLockIcon(1, 6);
        emit m_main->browserWindows().browserWindow(1)->CommandStateChange(1, 1, true);
        QVERIFY(lock->isHidden());
        QVERIFY(!toolbarAction("tdwnBrowNext")->isEnabled());

        m_main->browserWindows().ActivateWindow(1);
        QVERIFY(!lock->isHidden());
        // The padlock itself, not an empty label.
        const QImage shown = lock->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!shown.isNull());
        QCOMPARE(shown, ImageList::icon(ImageList::SecureLock).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32));
        bool drawn = false;
        for (int y = 0; y < shown.height() && !drawn; ++y)
            for (int x = 0; x < shown.width() && !drawn; ++x)
                drawn = qAlpha(shown.pixel(x, y)) > 0;
        QVERIFY(drawn);
        QVERIFY(toolbarAction("tdwnBrowBack")->isEnabled());
        QVERIFY(toolbarAction("tdwnBrowNext")->isEnabled());
        QCOMPARE(m_main->windowTitle(), QStringLiteral("VendraSel - Page b"));
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
