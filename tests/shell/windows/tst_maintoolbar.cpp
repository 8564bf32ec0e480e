#include "app/windows/imagelist.h"
#include "shell/windows/maintoolbar.h"

#include <QComboBox>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class TestMainToolbar : public QObject
{
    Q_OBJECT

    std::unique_ptr<QComboBox> m_addressBar;
    std::unique_ptr<MainToolbar> m_toolbar;

    // Keys of the toolbar's items in order, "|" for a separator.
    QStringList layout() const
    {
        QStringList keys;
        for (QAction *action : m_toolbar->actions())
            keys.append(action->isSeparator() ? QStringLiteral("|") : action->objectName());
        return keys;
    }

    QStringList menuKeys(const QString &key) const
    {
        QStringList keys;
        for (QAction *entry : m_toolbar->menu(key)->actions())
            keys.append(entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
        return keys;
    }

private slots:
    void init()
    {
        m_addressBar = std::make_unique<QComboBox>();
        m_addressBar->setObjectName(QStringLiteral("cboUrlHistory"));
        m_toolbar = std::make_unique<MainToolbar>(m_addressBar.get());
        m_toolbar->show();
    }

    void cleanup()
    {
        m_toolbar.reset();
        m_addressBar.release(); // the toolbar's placeholder owned it
    }

    void fixedButtonsComeFirstWhenMissing()
    {
        m_toolbar->BuildToolbar(QStringLiteral("13,14"));
        QCOMPARE(layout(), (QStringList{"tcmdIDPass", "tcmdBrowHome", "tcmdBrowHome2", "tcmdBrowReload",
                                        "tcmdBrowStop", "tdwnBrowNext", "tdwnBrowBack", "tdwnWinList",
                                        "tchkSizeH", "tchkLeftMenu4", "tchkLeftMenu3", "tchkLeftMenu2",
                                        "tcmdBrowUserInfo", "tcmdEngToJpn", "tpchURL"}));
        m_toolbar->resize(2000, m_toolbar->sizeHint().height());
        QTRY_VERIFY(!m_toolbar->addressBarWrapped());
        QTRY_VERIFY(m_toolbar->widgetForAction(m_toolbar->button("tcmdEngToJpn"))->x()
                    < m_addressBar->mapTo(m_toolbar.get(), QPoint(0, 0)).x());
    }

    void defaultListWithSeparators()
    {
        m_toolbar->BuildToolbar(QStringLiteral(" "));
        QCOMPARE(layout(), (QStringList{"tchkLeftMenu2", "tchkLeftMenu3", "tchkLeftMenu4", "|", "tchkSizeH", "|",
                                        "tdwnWinList", "|", "tdwnBrowBack", "tdwnBrowNext", "tcmdBrowStop",
                                        "tcmdBrowReload", "tcmdBrowHome", "tcmdBrowHome2", "|", "tcmdAddBookMark",
                                        "|", "tcmdIDPass", "tcmdBrowUserInfo", "|", "tcmdEngToJpn", "tcmdLinkList",
                                        "|", "tchkNewWin", "|", "tdwnUpDir", "tdwnURLPlus", "tdwnURLMinus",
                                        "tpchURL"}));
    }

    void rebuildingReplacesEveryButton()
    {
        m_toolbar->BuildToolbar(QString());
        m_toolbar->BuildToolbar(QStringLiteral("1,2,3,4,5,6,7,8,9,10,12,abc,42,16"));
        QCOMPARE(layout().size(), 13 + 1);
        QCOMPARE(layout().last(), QStringLiteral("tpchURL"));
        QVERIFY(!m_toolbar->button("tcmdAddBookMark"));
        QVERIFY(m_toolbar->button("tchkNewWin"));
        QCOMPARE(m_toolbar->findChildren<QAction *>("tchkNewWin").size(), 1);
    }

    void buttonsCarryStylePictureAndTooltip()
    {
        m_toolbar->BuildToolbar(QString());
        QAction *newWin = m_toolbar->button("tchkNewWin");
        QVERIFY(newWin->isCheckable());
        QCOMPARE(newWin->toolTip(), QStringLiteral("新しいウィンドウを開く時、問い合わせる"));
        QVERIFY(!m_toolbar->button("tdwnBrowBack")->isCheckable());
        QCOMPARE(m_toolbar->button("tdwnURLPlus")->toolTip(), QStringLiteral("URLの末尾の数字を１増"));
        QVERIFY(!m_toolbar->button("tcmdIDPass")->isEnabled());
        for (const char *key : {"tdwnWinList", "tcmdLinkList", "tdwnUpDir", "tdwnURLPlus", "tdwnURLMinus"}) {
            QAction *button = m_toolbar->button(key);
            auto *tool = qobject_cast<QToolButton *>(m_toolbar->widgetForAction(button));
            QVERIFY2(tool && button->menu<QMenu *>() == m_toolbar->menu(key), key);
            QCOMPARE(tool->popupMode(), QToolButton::MenuButtonPopup);
        }
        const QIcon home2 = ImageList::icon("home2");
        QCOMPARE(m_toolbar->button("tcmdBrowHome")->icon().cacheKey(), home2.cacheKey());
        QCOMPARE(menuKeys("tdwnURLPlus"), (QStringList{"tdwnURLPlus_C2", "-", "tdwnURLPlus_C3"}));
        QCOMPARE(menuKeys("tcmdLinkList"), (QStringList{"tcmdLinkList_C1", "tcmdLinkList_C2", "-", "tcmdLinkList_C3",
                                                        "tcmdLinkList_C4", "-", "tcmdLinkList_C20"}));
    }

    void clicksAreReportedByKey()
    {
        m_toolbar->BuildToolbar(QString());
        QSignalSpy clicks(m_toolbar.get(), &MainToolbar::ButtonClick);
        QSignalSpy entries(m_toolbar.get(), &MainToolbar::ButtonMenuClick);
        QTest::mouseClick(m_toolbar->widgetForAction(m_toolbar->button("tchkLeftMenu3")), Qt::LeftButton);
        QTest::mouseClick(m_toolbar->widgetForAction(m_toolbar->button("tcmdBrowReload")), Qt::LeftButton);
        QCOMPARE(clicks.size(), 2);
        QCOMPARE(clicks[0], (QVariantList{QStringLiteral("tchkLeftMenu3"), true}));
        QCOMPARE(clicks[1].first().toString(), QStringLiteral("tcmdBrowReload"));
        m_toolbar->menu("tdwnURLMinus")->actions().last()->trigger();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].first().toString(), QStringLiteral("tdwnURLMinus_C4"));
    }

    void addressBarWrapsWhenTheButtonsLeaveNoRoom()
    {
        m_toolbar->BuildToolbar(QString());
        m_toolbar->resize(2000, m_toolbar->sizeHint().height());
        QTRY_VERIFY(!m_toolbar->addressBarWrapped());
        QVERIFY(m_toolbar->isAncestorOf(m_addressBar.get()));
        QTRY_VERIFY(m_addressBar->width() > 1000);

        m_toolbar->resize(500, m_toolbar->height());
        QTRY_VERIFY(m_toolbar->addressBarWrapped());
        QVERIFY(m_toolbar->addressRow()->isAncestorOf(m_addressBar.get()));
        QVERIFY(!m_toolbar->addressRow()->isHidden());

        m_toolbar->BuildToolbar(QStringLiteral("1,2,3,4,5,6,7,8,9,10,12"));
        m_toolbar->resize(700, m_toolbar->height());
        QTRY_VERIFY(!m_toolbar->addressBarWrapped());
        QVERIFY(m_toolbar->addressRow()->isHidden());
        QTRY_VERIFY(m_addressBar->isVisible());
        QVERIFY(m_toolbar->isAncestorOf(m_addressBar.get()));
    }

    void upLevelMenuFollowsTheAddress()
    {
        m_toolbar->BuildToolbar(QString());
        QAction *upDir = m_toolbar->button("tdwnUpDir");
        m_toolbar->BuildUpLevelMenu(QStringLiteral("http://www.example.com/a/b.cgi?x=1&y=2"));
        QCOMPARE(m_toolbar->upLevelEntries(),
                 (QStringList{"http://www.example.com/a/", "http://www.example.com/"}));
        QCOMPARE(menuKeys("tdwnUpDir"), (QStringList{"tdwnUpDir_C1", "tdwnUpDir_C2"}));
        QVERIFY(upDir->isEnabled());

        m_toolbar->BuildUpLevelMenu(QStringLiteral("http://www.example.com/q?a=1&b=/c"));
        QCOMPARE(m_toolbar->menu("tdwnUpDir")->actions().first()->text(),
                 QStringLiteral("http://www.example.com/q?a=1&&b=/"));
        QSignalSpy entries(m_toolbar.get(), &MainToolbar::ButtonMenuClick);
        m_toolbar->menu("tdwnUpDir")->actions().first()->trigger();
        QCOMPARE(entries[0][1].toString(), QStringLiteral("http://www.example.com/q?a=1&b=/"));

        m_toolbar->BuildUpLevelMenu(QStringLiteral("http://www.example.com/"));
        QVERIFY(m_toolbar->upLevelEntries().isEmpty());
        QVERIFY(!upDir->isEnabled());
        m_toolbar->BuildToolbar(QString());
        QVERIFY(!m_toolbar->button("tdwnUpDir")->isEnabled());
    }
};

QTEST_MAIN(TestMainToolbar)
#include "tst_maintoolbar.moc"
