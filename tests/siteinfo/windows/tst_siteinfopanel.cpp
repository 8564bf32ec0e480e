#include "app/inifile.h"
#include "page/browserpage.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmMain.h"
#include "siteinfo/siterecord.h"
#include "siteinfo/windows/sitebook.h"
#include "siteinfo/windows/siteinfopanel.h"
#include "support/windows/mainwindowfixture.h"
#include "support/windows/scripteduiwithkeys.h"
#include "support/windows/webenginetest.h"
#include "tree/windows/modTreeList.h"

#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

const QString Today = UpdateStamp(QDate::currentDate());

} // namespace

class TestSiteInfoPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    ScriptedUiWithKeys m_ui;
    QPointer<frmMain> m_main; // the fixture's window

    QString page(const QString &path) const { return m_fixture->page(path); }
    QString settings() const { return m_fixture->settingsPath(); }

    template <typename T = QWidget>
    T *control(const QString &name) const
    {
        T *found = m_main->findChild<T *>(name);
        if (!found)
            qWarning() << "no control" << name;
        return found;
    }
    QLineEdit *box(const QString &name) const { return control<QLineEdit>(name); }
    QTreeWidget *tree() const { return control<QTreeWidget>("treList"); }
    SiteInfoPanel *panel() const { return m_main->siteBook()->siteInfo(); }

    // Clicks the site's node as the user does.
    void clickNode(const QString &key)
    {
        QTreeWidgetItem *node = FindNode(tree(), key);
        QVERIFY(node);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(node).center());
    }

    // Clicks into the box and waits until its whole text is selected.
    void enter(QWidget *target)
    {
        QTest::mouseClick(target, Qt::LeftButton);
        QTRY_VERIFY(target->hasFocus());
        QCoreApplication::processEvents();
    }

    void leave(QWidget *target)
    {
        tree()->setFocus();
        QTRY_VERIFY(!target->hasFocus());
    }

    void unmask()
    {
        auto *toggle = control<QPushButton>("chkIDHide");
        if (toggle->isChecked())
            QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!toggle->isChecked());
    }

    bool addSite(int id, const QString &name, const QString &url, const QStringList &login = {},
                 const QString &memo = {}, const QString &pattern = {})
    {
        SiteRecord site;
        site.SiteID = id;
        site.SiteName = name;
        site.SiteURL = url;
        site.Sort = id;
        site.UserID = StoredCredential(login.value(0));
        site.Password = StoredCredential(login.value(1));
        site.Email = StoredCredential(login.value(2));
        site.Other1 = StoredCredential(login.value(3));
        site.Other2 = StoredCredential(login.value(4));
        site.Other3 = StoredCredential(login.value(5));
        site.Comment = StoredCredential(memo);
        site.AutoInput = StoredCredential(pattern);
        site.LastUpDate = QStringLiteral("2000/01/01");
        return m_fixture->book().store().insertSite(site);
    }

    SiteRecord record(int id) const { return *m_fixture->book().store().site(id); }

    // Waits until the window has asked to load the address.
    bool waitForNavigation(int window, const QString &address)
    {
        QSignalSpy spy(m_main->browserWindows().browserWindow(window), &BrowserWindow::BeforeNavigate2);
        return QTest::qWaitFor([&] {
            for (const QList<QVariant> &call : spy)
                if (call.at(1).toString() == address)
                    return true;
            return false;
        }, 15000);
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(m_fixture->createUser());
        m_fixture->showAreasAtStart();
        WriteIniValue("FormSize", "BAHeight", "2535", settings());
        QVERIFY(m_fixture->startServer());
        m_fixture->server().addRoute("/a", "<html><head><title>A</title></head><body>a</body></html>");

        QVERIFY(addSite(1, "Bank", page("/login.html"), {"taro", "secret", "t@example.jp", "one", "two", "three"},
                        "first line\r\nsecond line", "pattern"));
        QVERIFY(addSite(2, "NoUrl", QString()));
        QVERIFY(addSite(3, "Short", page("/a"), {"u"}));
        QVERIFY(addSite(1234, "Gone", page("/a")));

        m_fixture->installUi(m_ui);
        QVERIFY(m_fixture->openWindow(MainWindowFixture::Activation::Active));
        m_main = m_fixture->window();
    }

    void cleanup()
    {
        m_fixture.reset();
    }

    void controlsCarryTheirCaptions()
    {
        const QList<std::pair<QString, QString>> captions = {
            {"cmdURL", "URL"}, {"cmdSiteName", "サイト名"}, {"cmdLoginData(0)", "ID"},
            {"cmdLoginData(1)", "パスワード"}, {"cmdLoginData(2)", "E-Mail"}, {"cmdLoginData(3)", "予備１"},
            {"cmdLoginData(4)", "予備２"}, {"cmdLoginData(5)", "予備３"}, {"chkIDHide", "IDなどを隠す"},
            {"cmdOpenSite", "このサイトを開く"}, {"cmdGetAutoSet", "自動入力登録"}, {"cmdRndStr", "ランダム文字生成"},
        };
        for (const auto &[name, caption] : captions)
            QCOMPARE(control<QPushButton>(name)->text(), caption);
        for (const char *name : {"cmdURL", "cmdSiteName", "cmdLoginData(0)", "cmdLoginData(5)"})
            QCOMPARE(control(name)->toolTip(), QStringLiteral("クリック後は右クリック→貼り付け"));
        QCOMPARE(control("txtMemo")->toolTip(), QStringLiteral("このサイトに関するメモ欄"));
        QVERIFY(control<QPushButton>("chkIDHide")->isChecked());
        QVERIFY(panel()->siteKey().isEmpty());
        // Everything but the memo waits locked, on the button face.
        for (const char *name : {"txtURL", "txtSiteName", "txtLoginData(0)", "txtLoginData(5)"}) {
            QVERIFY(box(name)->isReadOnly());
            QVERIFY(box(name)->palette().color(QPalette::Base) != QColor(Qt::white));
        }
        QVERIFY(!control<QPlainTextEdit>("txtMemo")->isReadOnly());
    }

    void showingASiteFillsEveryBox()
    {
        clickNode("US1");
        QCOMPARE(control<QLabel>("lblSiteID")->text(), QStringLiteral("US1"));
        QCOMPARE(control<QLabel>("lblAutoInput")->text(), QStringLiteral("pattern"));
        QCOMPARE(box("txtURL")->text(), page("/login.html"));
        QCOMPARE(box("txtSiteName")->text(), QStringLiteral("Bank"));
        const QStringList login = {"taro", "secret", "t@example.jp", "one", "two", "three"};
        for (int i = 0; i < 6; ++i) {
            QLineEdit *field = box(QStringLiteral("txtLoginData(%1)").arg(i));
            QCOMPARE(field->text(), login[i]);
            QCOMPARE(field->echoMode(), QLineEdit::Password); // masked: the toggle starts checked
            QVERIFY(field->isReadOnly());
        }
        QCOMPARE(control<QPlainTextEdit>("txtMemo")->toPlainText(), QStringLiteral("first line\nsecond line"));
        QVERIFY(!box("txtURL")->isReadOnly());
        QVERIFY(!box("txtSiteName")->isReadOnly());
        QCOMPARE(box("txtURL")->palette().color(QPalette::Base), QColor(Qt::white));
        QTRY_COMPARE_WITH_TIMEOUT(m_main->browserWindows().browserWindow(1)->LocationURL(), page("/login.html"), 15000);
        QCOMPARE(m_main->browserWindows().CountBrowserWindows(), 1);
        QVERIFY(control<QAction>("tcmdIDPass")->isEnabled()); // the site has a pattern

        unmask();
        for (int i = 0; i < 6; ++i) {
            QLineEdit *field = box(QStringLiteral("txtLoginData(%1)").arg(i));
            QCOMPARE(field->echoMode(), QLineEdit::Normal);
            QVERIFY(!field->isReadOnly());
        }
    }

    void leavingABoxSavesTheTrimmedValue_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("scrambled");
        QTest::newRow("URL") << "txtURL" << "  https://new.example/  " << "SiteURL" << false;
        QTest::newRow("site name") << "txtSiteName" << " New name " << "SiteName" << false;
        QTest::newRow("password") << "txtLoginData(1)" << " pass word " << "Password" << true;
        QTest::newRow("five characters") << "txtLoginData(0)" << "abcde" << "UserID" << true;
        QTest::newRow("one character") << "txtLoginData(3)" << "z" << "Other1" << true;
        QTest::newRow("emptied") << "txtLoginData(5)" << "" << "Other3" << true;
        QTest::newRow("longer than a 255 column") << "txtLoginData(2)" << QString(300, 'm') << "Email" << true;
    }
    void leavingABoxSavesTheTrimmedValue()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(bool, scrambled);
        clickNode("US1");
        unmask();
        QLineEdit *target = box(name);
        enter(target);
        if (typed.isEmpty())
            QTest::keyClick(target, Qt::Key_Backspace);
        else
            QTest::keyClicks(target, typed);
        QCOMPARE(target->text(), typed); // the whole old text was selected and replaced
        leave(target);

        const SiteRecord site = record(1);
        const QHash<QString, QString> values = {
            {"SiteURL", site.SiteURL}, {"SiteName", site.SiteName}, {"UserID", site.UserID},
            {"Password", site.Password}, {"Email", site.Email}, {"Other1", site.Other1}, {"Other3", site.Other3},
        };
        const QString value = values.value(field);
        QVERIFY(!value.isNull());
        QCOMPARE(scrambled ? ReadCredential(value) : value, typed.trimmed());
        if (typed.isEmpty())
            QCOMPARE(value, QString()); // the empty text, not a scrambled key
        QCOMPARE(site.LastUpDate, Today);
        QCOMPARE(target->text(), typed); // the box keeps the blanks until the site is shown again

        QVERIFY(panel()->ShowSiteInfo("US1"));
        QCOMPARE(target->text(), typed.trimmed());
    }

    void idPassFollowsThePattern()
    {
        QAction *idPass = control<QAction>("tcmdIDPass");
        QVERIFY(!idPass->isEnabled());
        QVERIFY(panel()->ShowSiteInfo("US1"));
        QVERIFY(idPass->isEnabled());
        QVERIFY(panel()->ShowSiteInfo("US3"));
        QVERIFY(!idPass->isEnabled());
        QVERIFY(panel()->ShowSiteInfo("US1"));
        QVERIFY(!panel()->ShowSiteInfo("US99")); // a missing site shows nothing
        QVERIFY(!idPass->isEnabled());
        QCOMPARE(panel()->siteKey(), QStringLiteral("US99"));
    }

    void passingThroughABoxStampsTheDay()
    {
        clickNode("US3");
        enter(box("txtSiteName"));
        leave(box("txtSiteName"));
        QCOMPARE(record(3).SiteName, QStringLiteral("Short"));
        QCOMPARE(record(3).LastUpDate, Today);
    }

    void loginBoxesKeepTheFlag()
    {
        clickNode("US3");
        unmask();
        QVERIFY(record(3).Flg);
        enter(box("txtLoginData(0)"));
        QTest::keyClick(box("txtLoginData(0)"), Qt::Key_Backspace);
        leave(box("txtLoginData(0)"));
        QCOMPARE(record(3).Flg, false); // all six empty
        QCOMPARE(record(3).UserID, QString());

        enter(box("txtLoginData(4)"));
        QTest::keyClicks(box("txtLoginData(4)"), " ");
        leave(box("txtLoginData(4)"));
        QCOMPARE(record(3).Flg, false); // blanks only

        enter(box("txtLoginData(4)"));
        QTest::keyClicks(box("txtLoginData(4)"), "x");
        leave(box("txtLoginData(4)"));
        QCOMPARE(record(3).Flg, true);
        QCOMPARE(ReadCredential(record(3).Other2), QStringLiteral("x"));
    }

    void memoIsClippedTo1000Bytes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        const QString wide(600, QChar(0x3042));
        QTest::newRow("600 two-byte characters") << wide << wide.left(500);
        QTest::newRow("one ASCII character in front") << "a" + wide << "a" + wide.left(499);
        QTest::newRow("blanks and lines") << "  note\nmore  " << "note\r\nmore";
    }
    void memoIsClippedTo1000Bytes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        clickNode("US3");
        auto *memo = control<QPlainTextEdit>("txtMemo");
        enter(memo);
        memo->setPlainText(typed);
        leave(memo);
        QCOMPARE(ReadCredential(record(3).Comment), stored);
        QCOMPARE(record(3).LastUpDate, Today);
        QCOMPARE(memo->toPlainText(), typed);
    }

    void maskingWithNoSiteShownOnlyTogglesItself()
    {
        const QStringList names = {"txtURL", "txtSiteName", "txtLoginData(0)", "txtLoginData(3)"};
        auto *toggle = control<QPushButton>("chkIDHide");
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!toggle->isChecked());
        for (const QString &name : names) {
            QVERIFY(box(name)->isReadOnly());
            QVERIFY(box(name)->palette().color(QPalette::Base) != QColor(Qt::white));
        }
        clickNode("US3"); // the next site follows the toggle
        QVERIFY(!box("txtLoginData(0)")->isReadOnly());
        QCOMPARE(box("txtLoginData(0)")->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(box("txtLoginData(0)")->isReadOnly());
        QCOMPARE(box("txtLoginData(0)")->echoMode(), QLineEdit::Password);
        QVERIFY(!box("txtURL")->isReadOnly());
    }

    void treeClicksOpenWindows_data()
    {
        QTest::addColumn<QString>("fayvck");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("windowsAfterTwoClicks");
        QTest::newRow("new window each click") << "1" << "US3" << 3;
        QTest::newRow("new window even without a URL") << "1" << "US2" << 3;
        QTest::newRow("current window") << "0" << "US3" << 1;
        QTest::newRow("current window, no URL") << "" << "US2" << 1;
    }
    void treeClicksOpenWindows()
    {
        QFETCH(QString, fayvck);
        QFETCH(QString, key);
        QFETCH(int, windowsAfterTwoClicks);
        WriteIniValue("Setting", "FayvCK", fayvck, settings());
        clickNode(key);
        clickNode(key);
        QCOMPARE(m_main->browserWindows().CountBrowserWindows(), windowsAfterTwoClicks);
        QCOMPARE(m_main->browserWindows().CurrentWindow(), windowsAfterTwoClicks);
        if (key == "US2") {
            QCOMPARE(m_ui.messages().size(), 2);
            QCOMPARE(m_ui.messages().first().text, QStringLiteral("NoUrl\r\nURLが登録されていません。"));
            QCOMPARE(m_ui.messages().first().title, QStringLiteral("URL未登録"));
            QCOMPARE(m_ui.messages().first().icon, UiServices::Icon::Information);
        } else {
            QVERIFY(m_ui.messages().isEmpty());
            QTRY_COMPARE_WITH_TIMEOUT(m_main->browserWindows().browserWindow(m_main->browserWindows().CurrentWindow())->LocationURL(), page("/a"), 15000);
        }
    }

    void loginButtonPastesIntoThePage()
    {
        clickNode("US1");
        BrowserWindow *window = m_main->browserWindows().browserWindow(1);
        QTRY_COMPARE_WITH_TIMEOUT(window->LocationURL(), page("/login.html"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!window->page()->isLoading(), 15000);
        BrowserPage *target = m_main->browserWindows().currentPage();
        QCOMPARE(target->runScript("var box = document.getElementById('userid'); box.value = ''; box.focus(); "
                                   "document.activeElement.id"),
                 QJsonValue("userid"));

        QTest::mouseClick(control("cmdLoginData(0)"), Qt::LeftButton);

        const QString state = "[document.getElementById('userid').value, document.activeElement.id]";
        QTRY_COMPARE_WITH_TIMEOUT(target->runScript(state), QJsonValue(QJsonArray{"taro", "password"}), 10000);
        QCOMPARE(m_ui.sentKeys(), QStringList({"^v", "{TAB}"}));
        QCOMPARE(m_ui.clipboard, QStringLiteral("taro"));
        QVERIFY(m_ui.clipboardSecret);
        QCOMPARE(m_ui.beeps, 1);
    }

    void copyButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("beepSetting");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<int>("beeps");
        QTest::newRow("URL") << "cmdURL" << "US1" << "" << "txtURL" << 1;
        QTest::newRow("site name, silenced") << "cmdSiteName" << "US3" << "1" << "txtSiteName" << 0;
        QTest::newRow("empty URL") << "cmdURL" << "US2" << "" << QString() << 0;
        QTest::newRow("empty login field") << "cmdLoginData(1)" << "US3" << "0" << QString() << 0;
    }
    void copyButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        QFETCH(QString, beepSetting);
        QFETCH(QString, clipboard); // the box whose text lands on it, or none
        QFETCH(int, beeps);
        WriteIniValue("Setting", "Beep", beepSetting, settings());
        QVERIFY(panel()->ShowSiteInfo(key));
        m_ui.clipboard.clear();
        QTest::mouseClick(control(button), Qt::LeftButton);
        QCOMPARE(m_ui.clipboard, clipboard.isEmpty() ? QString() : box(clipboard)->text());
        QVERIFY(clipboard.isEmpty() || !m_ui.clipboard.isEmpty());
        QVERIFY(!m_ui.clipboardSecret); // an address or a name is no secret
        QCOMPARE(m_ui.beeps, beeps);
        QVERIFY(m_ui.sentKeys().isEmpty());
    }

    void loginButtonWithoutAWindowOnlyCopies()
    {
        QVERIFY(panel()->ShowSiteInfo("US3"));
        m_main->browserWindows().CloseBrowserWindow(1);
        QCOMPARE(m_main->browserWindows().CurrentWindow(), -1);
        QTest::mouseClick(control("cmdLoginData(0)"), Qt::LeftButton);
        QCOMPARE(m_ui.clipboard, QStringLiteral("u"));
        QVERIFY(m_ui.clipboardSecret);
        QVERIFY(m_ui.sentKeys().isEmpty());
        QCOMPARE(m_ui.beeps, 1);
    }

    void openSiteNavigatesThenRunsTheAutoInput()
    {
        int runs = 0;
        QString urlAtRun;
        panel()->setApplyAutoInput([&] {
            ++runs;
            urlAtRun = panel()->url();
        });
        QVERIFY(panel()->ShowSiteInfo("US1"));
        QSignalSpy navigations(m_main->browserWindows().browserWindow(1), &BrowserWindow::BeforeNavigate2);
        QTest::mouseClick(control("cmdOpenSite"), Qt::LeftButton);
        QCOMPARE(runs, 1);
        QCOMPARE(urlAtRun, page("/login.html"));
        QVERIFY(!navigations.isEmpty());
        QCOMPARE(navigations.first().at(1).toString(), page("/login.html"));

        QVERIFY(panel()->ShowSiteInfo("US3")); // no pattern: navigation alone
        QTest::mouseClick(control("cmdOpenSite"), Qt::LeftButton);
        QCOMPARE(runs, 1);
        QTRY_COMPARE_WITH_TIMEOUT(m_main->browserWindows().browserWindow(1)->LocationURL(), page("/a"), 15000);
    }

    void openSiteWithoutUrlSaysSo()
    {
        QVERIFY(panel()->ShowSiteInfo("US2"));
        QTest::mouseClick(control("cmdOpenSite"), Qt::LeftButton);
        QCOMPARE(m_ui.messages().size(), 1);
        QCOMPARE(m_ui.messages().first().text, QStringLiteral("URLが登録されていません。"));
        QCOMPARE(m_ui.messages().first().title, QStringLiteral("URL未登録"));
        QCOMPARE(m_ui.messages().first().icon, UiServices::Icon::Information);
    }

    void openSiteOfADeletedRecordShowsTheServerPage()
    {
        QVERIFY(panel()->ShowSiteInfo("US1234"));
        QVERIFY(m_fixture->book().store().deleteSite(1234));
        QSignalSpy navigations(m_main->browserWindows().browserWindow(1), &BrowserWindow::BeforeNavigate2);
        QTest::mouseClick(control("cmdOpenSite"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!navigations.isEmpty(), 15000);
        QString base = QStringLiteral(VENDRASEL_DATA_SERVER);
        if (!base.endsWith('/'))
            base += '/'; // a build directory configured before the setting became a base address
        QCOMPARE(navigations.first().at(1).toString(), base + "ServerData/html/info12/info1234.html");
        QCOMPARE(panel()->siteKey(), QStringLiteral("US1234")); // the panel keeps showing the key
        QVERIFY(box("txtSiteName")->text().isEmpty());
        QVERIFY(m_ui.messages().isEmpty());
    }

    void openSiteWithoutAWindowUsesTheSpareOne()
    {
        QVERIFY(panel()->ShowSiteInfo("US3"));
        m_main->browserWindows().CloseBrowserWindow(1);
        QCOMPARE(m_main->browserWindows().CurrentWindow(), -1);
        QTest::mouseClick(control("cmdOpenSite"), Qt::LeftButton);
        QCOMPARE(m_main->browserWindows().CurrentWindow(), 0);
        QVERIFY(m_main->browserWindows().browserWindow(0)->isVisible());
        QCOMPARE(m_main->browserWindows().CountBrowserWindows(), 0); // the spare window is listed nowhere
        QTRY_COMPARE_WITH_TIMEOUT(m_main->browserWindows().browserWindow(0)->LocationURL(), page("/a"), 15000);
    }

    void treeMenuOpensSites_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("windows");
        QTest::newRow("open the page") << "mnuRC_TB1_OpenSite(0)" << 1;
        QTest::newRow("open in a new window") << "mnuRC_TB1_OpenSite(1)" << 2;
    }
    void treeMenuOpensSites()
    {
        QFETCH(QString, entry);
        QFETCH(int, windows);
        WriteIniValue("Setting", "FayvCK", "1", settings()); // not consulted by the menu
        tree()->setCurrentItem(FindNode(tree(), "US3"));
        control<QAction>(entry)->trigger();
        QCOMPARE(panel()->siteKey(), QStringLiteral("US3"));
        QCOMPARE(m_main->browserWindows().CountBrowserWindows(), windows);
        QTRY_COMPARE_WITH_TIMEOUT(m_main->browserWindows().browserWindow(m_main->browserWindows().CurrentWindow())->LocationURL(), page("/a"), 15000);
    }

    void infoOnlyShowsTheAreaAndOpensNothing()
    {
        control<QAction>("tchkSizeH")->trigger(); // the user hides the area
        QCOMPARE(ReadIniValue("FormSize", "BottomArea", 5, settings()), QStringLiteral("0"));
        QVERIFY(!control("fraBottomArea")->isVisible());
        const QUrl shown = m_main->browserWindows().browserWindow(1)->url();
        tree()->setCurrentItem(FindNode(tree(), "US1"));
        control<QAction>("mnuRC_TB1_OpenInfoOnly")->trigger();
        QCOMPARE(panel()->siteKey(), QStringLiteral("US1"));
        QCOMPARE(box("txtSiteName")->text(), QStringLiteral("Bank"));
        QCOMPARE(ReadIniValue("FormSize", "BottomArea", 5, settings()), QStringLiteral("1"));
        QVERIFY(control("fraBottomArea")->isVisible());
        QVERIFY(control<QAction>("tchkSizeH")->isChecked());
        QCOMPARE(m_main->browserWindows().CountBrowserWindows(), 1);
        QCOMPARE(m_main->browserWindows().browserWindow(1)->url(), shown);
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestSiteInfoPanel)
#include "tst_siteinfopanel.moc"
