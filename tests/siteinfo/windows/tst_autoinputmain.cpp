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
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {
// Resolved to the loopback server, so that a "www." host and its neighbours can be served.
const QString WwwHost = QStringLiteral("www.vendrasel.test");
const QString SiteHost = QStringLiteral("vendrasel.test");
const QString LoginHost = QStringLiteral("login.vendrasel.test");
const QString PartHost = QStringLiteral("rasel.test");
const QString EvilHost = QStringLiteral("evil.test");
const QString OtherAddress = QStringLiteral("このページは登録されたサイトと異なるアドレスです。入力しますか？");
const QString Pattern = QStringLiteral("$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_Pass%%%passwd###");
const QString Values = QStringLiteral("[document.getElementsByName('loginid')[0].value,"
                                      " document.getElementsByName('passwd')[0].value]");
}

class TestAutoInputMain : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    ScriptedUiWithKeys m_ui;
    QPointer<frmMain> m_main; // the fixture's window

    QString page(const QString &path, HttpServer::Host host = HttpServer::Host::Ip) const
    {
        return m_fixture->page(path, host);
    }
    SiteInfoPanel *panel() const { return m_main->siteBook()->siteInfo(); }
    QAction *action(const QString &name) const { return m_main->findChild<QAction *>(name); }

    bool addSite(int id, const QString &url, const QStringList &login, const QString &pattern)
    {
        SiteRecord site;
        site.SiteID = id;
        site.SiteName = QStringLiteral("Site %1").arg(id);
        site.SiteURL = url;
        site.Sort = id;
        site.UserID = StoredCredential(login.value(0));
        site.Password = StoredCredential(login.value(1));
        site.Email = StoredCredential(login.value(2));
        site.AutoInput = StoredCredential(pattern);
        site.LastUpDate = QStringLiteral("2000/01/01");
        return m_fixture->book().store().insertSite(site);
    }

    // Opens the address in window `index` and waits until its document has completed and
    // the main window has done what it does then (the spare window 0 has no such step).
    bool load(int index, const QString &address)
    {
        BrowserWindow *window = m_main->browserWindows().browserWindow(index);
        QSignalSpy loaded(window, &BrowserWindow::DocumentComplete);
        QSignalSpy done(&m_main->browserWindows(), &BrowserWindows::documentComplete);
        window->Navigate2(address);
        return index == 0 ? loaded.wait(15000) : done.wait(15000);
    }

    QJsonValue inputs(int index = 1) const
    {
        return m_main->browserWindows().browserWindow(index)->browserPage()->runScript(Values);
    }

    // Presses the key where the keyboard focus is, as the user does.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        QTest::keyClick(focused, Qt::Key(key), modifiers);
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(m_fixture->createUser());
        m_fixture->showAreasAtStart({"LeftArea", "BottomArea"});
        QVERIFY(m_fixture->startServer());
        const QString port = QString::number(m_fixture->server().port());

        QVERIFY(addSite(1, page("/autoinput_form.html"), {"user", "pw"}, Pattern));
        QVERIFY(addSite(2, page("/autoinput_form.html", HttpServer::Host::Localhost), {"user", "pw"}, Pattern));
        QVERIFY(addSite(3, "http://vendrasel.test:" + port + "/", {"user", "pw"}, Pattern));
        QVERIFY(addSite(4, page("/autoinput_form.html"), {"user", ""}, QString()));
        QVERIFY(addSite(5, "http://" + LoginHost + ":" + port + "/", {"user", "pw"}, Pattern));
        QVERIFY(addSite(6, page("/autoinput_form.html?next=http://" + EvilHost + ":" + port + "/"), {"user", "pw"}, Pattern));
        QVERIFY(addSite(7, "https://127.0.0.1:" + port + "/autoinput_form.html", {"user", "pw"}, Pattern));
        m_fixture->server().addRoute("/moves", "<html><body><script>location.href = 'http://" + EvilHost.toLatin1()
                                                   + ":" + port.toLatin1() + "/autoinput_form.html';</script></body></html>");
        QVERIFY(addSite(8, page("/moves"), {"user", "pw"}, Pattern));

        m_fixture->installUi(m_ui);
        QVERIFY(m_fixture->openWindow(MainWindowFixture::Activation::Active));
        m_main = m_fixture->window();
    }

    void cleanup()
    {
        m_fixture.reset();
    }

    void menuOfShortCutKeys()
    {
        auto *menu = m_main->menuBar()->findChild<QMenu *>("mnuShortKeys");
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("ショートカットキー一覧(&K)"));
        const QList<std::tuple<QString, QString, QKeySequence>> entries = {
            {"mnuShortKey_AutoInput", "自動入力登録", QKeySequence(Qt::SHIFT | Qt::Key_F1)},
            {"mnuShortKey_AutoIdPass(0)", "web上のフォーカス位置に　ID", QKeySequence(Qt::Key_F2)},
            {"mnuShortKey_AutoIdPass(1)", "web上のフォーカス位置に　パスワード", QKeySequence(Qt::Key_F3)},
            {"mnuShortKey_AutoIdPass(2)", "web上のフォーカス位置に　E-Mail", QKeySequence(Qt::Key_F4)},
            {"mnuShortKey_AutoIdPass(3)", "web上のフォーカス位置に　Other１", QKeySequence(Qt::Key_F6)},
            {"mnuShortKey_AutoIdPass(4)", "web上のフォーカス位置に　Other２", QKeySequence(Qt::Key_F7)},
            {"mnuShortKey_AutoIdPass(5)", "web上のフォーカス位置に　Other３", QKeySequence(Qt::Key_F8)},
            {"mnuShortKey_AutoInputIDPass", "登録しているIDを自動入力", QKeySequence(Qt::Key_F12)},
        };
        for (const auto &[name, caption, key] : entries) {
            QAction *entry = action(name);
            QVERIFY2(entry, qPrintable(name));
            QVERIFY(menu->actions().contains(entry));
            QCOMPARE(entry->text(), caption);
            QCOMPARE(entry->shortcut(), key);
        }
    }

    void fillsTheSitePageWhenItCompletes_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("filled");
        QTest::newRow("host of the site") << "US1" << "/autoinput_form.html" << true;
        QTest::newRow("other host") << "US2" << "/autoinput_form.html" << false;
        QTest::newRow("www. host of the site") << "US3" << "www" << true;
        QTest::newRow("site without a pattern") << "US4" << "/autoinput_form.html" << false;
        // Pages that once received the stored login because the host occurred somewhere
        // in the stored URL.
        QTest::newRow("host that is part of the site's host") << "US3" << "host:" + PartHost << false;
        QTest::newRow("host named in the site's query") << "US6" << "host:" + EvilHost << false;
        QTest::newRow("the site's own page, whatever its query") << "US6" << "/autoinput_form.html" << true;
        QTest::newRow("plain http page of a site stored as https") << "US7" << "/autoinput_form.html" << false;
        QTest::newRow("local file") << "US1" << "file" << false;
        QTest::newRow("site stored on a sub-domain of the page") << "US5" << "host:" + SiteHost << true;
    }

    void fillsTheSitePageWhenItCompletes()
    {
        QFETCH(QString, site);
        QFETCH(QString, address);
        QFETCH(bool, filled);
        QVERIFY(panel()->ShowSiteInfo(site));
        const QString port = QString::number(m_fixture->server().port());
        QString target = page(address);
        if (address == "www")
            target = QStringLiteral("http://%1:%2/autoinput_form.html").arg(WwwHost, port);
        else if (address.startsWith("host:"))
            target = QStringLiteral("http://%1:%2/autoinput_form.html").arg(address.mid(5), port);
        else if (address == "file")
            target = QUrl::fromLocalFile(QStringLiteral(VENDRASEL_FIXTURES "/pages/autoinput_form.html")).toString();
        QVERIFY(load(1, target));
        QCOMPARE(inputs(), filled ? QJsonValue(QJsonArray{"user", "pw"}) : QJsonValue(QJsonArray{"", ""}));
    }

    void passesOverTheSpareWindow()
    {
        QVERIFY(panel()->ShowSiteInfo("US1"));
        m_main->browserWindows().CloseBrowserWindow(1);
        m_main->browserWindows().ShowSpareWindow();
        QVERIFY(load(0, page("/autoinput_form.html")));
        QCOMPARE(inputs(0), QJsonValue(QJsonArray{"", ""}));
    }

    void replaysOnDemand()
    {
        QVERIFY(load(1, page("/autoinput_form.html")));
        QVERIFY(panel()->ShowSiteInfo("US1"));
        QCOMPARE(inputs(), QJsonValue(QJsonArray{"", ""}));

        press(Qt::Key_F12);
        QCOMPARE(inputs(), QJsonValue(QJsonArray{"user", "pw"}));
        QVERIFY(m_ui.messages().isEmpty()); // the site's own page: no question

        QVERIFY(m_main->browserWindows().currentPage()->runScript("document.getElementsByName('passwd')[0].value = ''; 1").isDouble());
        QAction *idPass = action("tcmdIDPass");
        QVERIFY(idPass);
        QVERIFY(idPass->isEnabled());
        idPass->trigger();
        QCOMPARE(inputs(), QJsonValue(QJsonArray{"user", "pw"}));
    }

    // F12 and tcmdIDPass are the user's own request: a page of another address is filled
    // only when the user says Yes to the question, whose default is No.
    void asksBeforeFillingAnotherAddress_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::newRow("F12") << false;
        QTest::newRow("tcmdIDPass") << true;
    }

    void asksBeforeFillingAnotherAddress()
    {
        QFETCH(bool, byButton);
        QVERIFY(panel()->ShowSiteInfo("US2")); // stored on localhost
        QVERIFY(load(1, page("/autoinput_form.html")));
        QCOMPARE(inputs(), QJsonValue(QJsonArray{"", ""}));
        const auto request = [&] {
            if (byButton)
                action("tcmdIDPass")->trigger();
            else
                press(Qt::Key_F12);
        };

        request(); // unanswered: the default, No
        QCOMPARE(m_ui.messages().size(), 1);
        const ScriptedUi::Call question = m_ui.messages().first();
        QCOMPARE(question.text, OtherAddress);
        QCOMPARE(question.title, QStringLiteral("確認"));
        QCOMPARE(question.buttons, UiServices::Buttons::YesNoDefaultNo);
        QCOMPARE(inputs(), QJsonValue(QJsonArray{"", ""}));

        m_ui.messageAnswers.enqueue(UiServices::Answer::Yes);
        request();
        QCOMPARE(m_ui.messages().size(), 2);
        QCOMPARE(inputs(), QJsonValue(QJsonArray{"user", "pw"}));
    }

    // The fill after cmdOpenSite's wait goes to the page shown then, only if it is still
    // of the site.
    void openSiteFillsOnlyTheSitesPage_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("filled");
        QTest::newRow("the site's page") << "US1" << true;
        QTest::newRow("a page that moved to another host") << "US8" << false;
    }

    void openSiteFillsOnlyTheSitesPage()
    {
        QFETCH(QString, site);
        QFETCH(bool, filled);
        QVERIFY(panel()->ShowSiteInfo(site));
        QTest::mouseClick(m_main->findChild<QPushButton *>("cmdOpenSite"), Qt::LeftButton);
        const QString expectedHost = filled ? QStringLiteral("127.0.0.1") : EvilHost;
        QTRY_VERIFY_WITH_TIMEOUT(QUrl(m_main->browserWindows().currentPage()->url()).host() == expectedHost, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(inputs(m_main->browserWindows().CurrentWindow()).isArray(), 15000);
        QCOMPARE(inputs(m_main->browserWindows().CurrentWindow()), filled ? QJsonValue(QJsonArray{"user", "pw"}) : QJsonValue(QJsonArray{"", ""}));
        QVERIFY(m_ui.messages().isEmpty());
    }

    void pastesALoginValueIntoTheFocusedInput()
    {
        QVERIFY(panel()->ShowSiteInfo("US4"));
        QVERIFY(load(1, page("/autoinput_form.html")));
        BrowserPage *target = m_main->browserWindows().currentPage();
        m_main->browserWindows().browserWindow(1)->setFocus();
        QCOMPARE(target->runScript("document.getElementsByName('loginid')[0].focus(); document.activeElement.name"),
                 QJsonValue("loginid"));

        press(Qt::Key_F3); // empty password
        QCOMPARE(m_ui.beeps, 1);
        QVERIFY(m_ui.sentKeys().isEmpty());

        press(Qt::Key_F2);
        const QString state = "[document.getElementsByName('loginid')[0].value, document.activeElement.name]";
        QTRY_COMPARE_WITH_TIMEOUT(target->runScript(state), QJsonValue(QJsonArray{"user", "passwd"}), 10000);
        QCOMPARE(m_ui.sentKeys(), QStringList({"^v", "{TAB}"}));
        QCOMPARE(m_ui.clipboardText(), QStringLiteral("user"));
        QVERIFY(m_ui.clipboardSecret);
        QCOMPARE(m_ui.beeps, 1);
    }

    void registersTheFilledForm_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("button cmdGetAutoSet") << false;
        QTest::newRow("Shift+F1") << true;
    }

    void registersTheFilledForm()
    {
        QFETCH(bool, byKey);
        QVERIFY(panel()->ShowSiteInfo("US4"));
        QVERIFY(!action("tcmdIDPass")->isEnabled());
        QVERIFY(load(1, page("/autoinput_form.html?loginid=user")));
        // Unqueued questions are answered with their first button: OK.

        if (byKey)
            press(Qt::Key_F1, Qt::ShiftModifier);
        else
            QTest::mouseClick(m_main->findChild<QPushButton *>("cmdGetAutoSet"), Qt::LeftButton);

        // The empty password matches the empty password input.
        const QString learnt = QStringLiteral("$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_Pass%%%passwd###");
        QCOMPARE(m_ui.messages().size(), 2);
        QCOMPARE(m_ui.messages().last().title, QStringLiteral("解析完了"));
        QCOMPARE(m_main->findChild<QLabel *>("lblAutoInput")->text(), learnt);
        QCOMPARE(ReadCredential(m_fixture->book().store().site(4)->AutoInput), learnt);
        QVERIFY(action("tcmdIDPass")->isEnabled());
    }

    void keepsThePatternWhenNothingIsFound()
    {
        QVERIFY(panel()->ShowSiteInfo("US1"));
        m_fixture->server().addRoute("/noform", "<html><body><p>No form here</p></body></html>");
        QVERIFY(load(1, page("/noform")));
        QVERIFY(action("tcmdIDPass")->isEnabled());
        // Unqueued questions are answered with their first button: Yes, OK.

        QTest::mouseClick(m_main->findChild<QPushButton *>("cmdGetAutoSet"), Qt::LeftButton);

        QCOMPARE(m_ui.messages().size(), 3);
        QCOMPARE(m_ui.messages().last().title, QStringLiteral("解析対象のものがありません。"));
        QCOMPARE(m_main->findChild<QLabel *>("lblAutoInput")->text(), Pattern);
        QCOMPARE(ReadCredential(m_fixture->book().store().site(1)->AutoInput), Pattern);
        QVERIFY(!action("tcmdIDPass")->isEnabled());
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestAutoInputMain, WwwHost, SiteHost, LoginHost, PartHost, EvilHost)

#include "tst_autoinputmain.moc"
