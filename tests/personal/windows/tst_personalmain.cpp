#include "app/codepage.h"
#include "app/inifile.h"
#include "app/modDecrear.h"
#include "page/browserpage.h"
#include "personal/windows/personalinfogrid.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmMain.h"
#include "shell/windows/maintoolbar.h"
#include "support/windows/mainwindowfixture.h"
#include "support/windows/webenginetest.h"

#include <QAction>
#include <QFile>
#include <QJsonValue>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>

class TestPersonalMain : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    ScriptedUi m_ui;
    QPointer<frmMain> m_main;

    void clickButton(const QString &key)
    {
        QAction *button = m_main->toolbar()->button(key);
        QVERIFY2(button && button->isEnabled(), qPrintable(key));
        QTest::mouseClick(m_main->toolbar()->widgetForAction(button), Qt::LeftButton);
    }

    bool load(int index, const QString &address)
    {
        BrowserWindow *window = m_main->browserWindows().browserWindow(index);
        QSignalSpy done(window, &BrowserWindow::DocumentComplete);
        window->Navigate2(address);
        return done.wait(15000);
    }

    bool writeTable(const QStringList &lines)
    {
        QFile file(BaseFolder() + "ita.txt");
        const QByteArray bytes = CodePage::encodeLines(lines);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(m_fixture->createUser());
        m_fixture->showAreasAtStart({"LeftArea", "BottomArea"});
        QVERIFY(m_fixture->startServer());
        WriteIniValues("User1", {{"NameFK", "山田"}, {"NameSK", "太郎"}},
                       UserPaths::userInfo(MainWindowFixture::UserId));
        m_fixture->installUi(m_ui);
        QVERIFY(m_fixture->openWindow());
        m_main = m_fixture->window();
    }

    void cleanup()
    {
        m_fixture.reset();
    }

    void leftPaneSwitchesToTheGrid()
    {
        auto *grid = m_main->findChild<PersonalInfoGrid *>();
        QVERIFY(grid);
        QVERIFY(grid->isHidden());
        clickButton("tchkLeftMenu3");
        QCOMPARE(ReadIniValue("LeftArea", "Stste", 5, m_fixture->settingsPath()), QStringLiteral("3"));
        QVERIFY(!grid->isHidden());
        QVERIFY(m_main->findChild<QWidget *>("fraSiteTree")->isHidden());
        QCOMPARE(grid->findChild<QTableWidget *>("msgUserInfo")->item(4, 0)->text(), QStringLiteral("山田　太郎"));
        clickButton("tchkLeftMenu2");
        QVERIFY(grid->isHidden());
        QVERIFY(!m_main->findChild<QWidget *>("fraSiteTree")->isHidden());
    }

    void toolbarFillsTheCurrentPage()
    {
        QVERIFY(writeTable({"name_f,sei,", "name_s,mei,"}));
        QVERIFY(load(1, m_fixture->page("/personal_form.html")));
        BrowserPage *page = m_main->browserWindows().currentPage();
        QVERIFY(page);
        clickButton("tcmdBrowUserInfo");
        QCOMPARE(page->runScript("document.getElementsByName('sei')[0].value + document.getElementsByName('mei')[0].value"),
                 QJsonValue("山田太郎"));

        QVERIFY(writeTable({}));
        clickButton("tcmdBrowUserInfo");
        QCOMPARE(m_main->findChild<QLineEdit *>("txtWebStatus")->text(),
                 QStringLiteral("項目名の対応表（ita.txt）が見つからないか空のため、個人情報を自動入力できませんでした。"));
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestPersonalMain)
#include "tst_personalmain.moc"
