#include "app/inifile.h"
#include "app/modDecrear.h"
#include "app/windows/twips.h"
#include "simple/chromiumlauncher.h"
#include "simple/outsidebrowser.h"
#include "simple/windows/frmSimple.h"
#include "support/scriptedui.h"
#include "support/tempsitebook.h"

#include <QAction>
#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

using Settings = QList<std::pair<QString, QString>>;
Q_DECLARE_METATYPE(Settings)

// The simple window as a window: panels, toolbars, geometry, always on top. Its outside
// browser cannot be started here, which the window reports and then works without.
class TestFrmSimple : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSiteBook> book;
    ScriptedUi dialogs;
    std::unique_ptr<ScopedUi> installed;
    QPointer<frmSimple> window;

    QString settingsPath() const { return UserPaths::settings(book->userId()); }
    QString setting(const QString &key) const
    {
        return ReadIniValue(QStringLiteral("SimpleMode"), key, 10, settingsPath());
    }
    void write(const Settings &settings)
    {
        for (const auto &[key, value] : settings)
            WriteIniValue(QStringLiteral("SimpleMode"), key, value, settingsPath());
    }

    frmSimple *open()
    {
        ChromiumOptions noBrowser;
        noBrowser.profileFolder = UserPaths::userFolder(book->userId()) + QStringLiteral("browser");
        window = new frmSimple(book->key(), noBrowser);
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        return window;
    }

    QWidget *child(const QString &name) const { return window->findChild<QWidget *>(name); }
    QSize sizeInTwips() const { return {PixelsToTwips(window->width()), PixelsToTwips(window->height())}; }

private slots:
    void init()
    {
        book = std::make_unique<TempSiteBook>();
        QVERIFY(book->isValid());
        Session::current().userId = book->userId();
        Session::current().settingsPath = settingsPath();
        dialogs = ScriptedUi();
        installed = std::make_unique<ScopedUi>(dialogs);
    }

    void cleanup()
    {
        delete window.data();
        installed.reset();
        book.reset();
    }

    void reportsABrowserThatCannotStartAndStaysUsable()
    {
        QVERIFY(open());
        QTRY_COMPARE(dialogs.messages().size(), 1);
        QCOMPARE(dialogs.messages().first().text, OutsideBrowserText::startFailed());
        QCOMPARE(window->windowTitle(), QStringLiteral("Simple Vendrasel"));
        QVERIFY(!window->servedPage());
        // Commands without a served browser say so or do nothing.
        window->button("tcmdSerchIDPass")->trigger();
        QCOMPARE(dialogs.messages().last().text, QStringLiteral("IEが選択されていません。"));
        QCOMPARE(dialogs.messages().last().title, QStringLiteral("IEが選択されていません。"));
        QVERIFY(!window->button("tcmdIDPass")->isEnabled());
    }

    void buildsBothToolbarRows()
    {
        QVERIFY(open());
        const QStringList first = {"tchkTOP", "tchkLS", "", "tcmdBrowHome", "", "tcmdIDPass", "tcmdSerchIDPass",
                                   "tcmdBrowUserInfo"};
        const QStringList second = {"tchkLeftMenu2", "tchkLeftMenu1", "tchkLeftMenu5", "tchkLeftMenu3",
                                    "tchkLeftMenu4", ""};
        for (const auto &[name, keys] : {std::pair{"tobMenu(0)", first}, std::pair{"tobMenu(1)", second}}) {
            auto *bar = window->findChild<QToolBar *>(QLatin1String(name));
            QVERIFY(bar);
            QStringList found;
            for (QAction *action : bar->actions())
                found << (action->isSeparator() ? QString() : action->objectName());
            QCOMPARE(found, keys);
        }
        QCOMPARE(window->button("tchkLS")->toolTip(), QStringLiteral("小さくする"));
        QCOMPARE(window->button("tcmdSerchIDPass")->toolTip(), QStringLiteral("開いているIEの情報を探す"));
        QCOMPARE(window->button("tchkLeftMenu5")->toolTip(), QStringLiteral("お気に入り・サイト情報"));
        QCOMPARE(window->button("tcmdSerchIDPass")->property("imageKey").toString(), QStringLiteral("dbSerch"));
        QCOMPARE(child("treList")->toolTip(), QStringLiteral("サイトを開く時は、右クリック"));
        QVERIFY(child("cmdSerchSiteInfo"));
        QCOMPARE(window->findChild<QAction *>("mnuBrowserMode")->text(), QStringLiteral("ブラウザモードに切り換える"));
        // Imports only: this window has no export menu.
        QStringList fileEntries;
        for (QAction *entry : window->menuBar()->actions().first()->menu()->actions())
            fileEntries << entry->text();
        QCOMPARE(fileEntries, QStringList{QStringLiteral("インポート(&I)")});
    }

    void showsThePanelsOfTheState_data()
    {
        QTest::addColumn<QString>("winState");
        QTest::addColumn<QString>("shown"); // names of the panels shown, the tree first
        QTest::addColumn<QString>("pressed");
        QTest::newRow("1: site information") << "1" << "SiteInfoPanel" << "tchkLeftMenu1";
        QTest::newRow("3: personal information") << "3" << "fraUserInfo" << "tchkLeftMenu3";
        QTest::newRow("4: image save") << "4" << "fraPicEdit" << "tchkLeftMenu4";
        QTest::newRow("5: tree and site information") << "5" << "treList SiteInfoPanel" << "tchkLeftMenu5";
        QTest::newRow("2: tree") << "2" << "treList" << "tchkLeftMenu2";
        QTest::newRow("blank: tree") << "" << "treList" << "tchkLeftMenu2";
        QTest::newRow("other: tree") << "x" << "treList" << "tchkLeftMenu2";
    }

    void showsThePanelsOfTheState()
    {
        QFETCH(QString, winState);
        QFETCH(QString, shown);
        QFETCH(QString, pressed);
        write({{"winState", winState}});
        QVERIFY(open());
        const QMap<QString, QWidget *> panels{{"treList", child("treList")},
                                              {"SiteInfoPanel", window->siteInfo()},
                                              {"fraUserInfo", child("fraUserInfo")},
                                              {"fraPicEdit", child("fraPicEdit")}};
        const QStringList expected = shown.split(' ');
        for (auto it = panels.cbegin(); it != panels.cend(); ++it) {
            QVERIFY2(it.value(), qPrintable(it.key()));
            QCOMPARE(it.value()->isVisible(), expected.contains(it.key()));
        }
        for (const char *key : {"tchkLeftMenu1", "tchkLeftMenu2", "tchkLeftMenu3", "tchkLeftMenu4", "tchkLeftMenu5"})
            QCOMPARE(window->button(key)->isChecked(), key == pressed);
        const QWidget *area = window->centralWidget();
        if (expected.size() == 2) {
            QWidget *tree = panels["treList"];
            QWidget *panel = panels["SiteInfoPanel"];
            QCOMPARE(tree->width(), qRound(area->width() * 0.4));
            QCOMPARE(panel->x(), tree->width());
            QCOMPARE(panel->x() + panel->width(), area->width());
        } else {
            QCOMPARE(panels[expected.first()]->geometry(), QRect(QPoint(0, 0), area->size()));
        }
    }

    void storesTheStateOfTheButtonPressed()
    {
        QVERIFY(open());
        window->button("tchkLeftMenu5")->trigger();
        QCOMPARE(setting("winState"), QStringLiteral("5"));
        QVERIFY(window->siteInfo()->isVisible());
        QVERIFY(child("treList")->isVisible());
        window->button("tchkLeftMenu1")->trigger();
        QCOMPARE(setting("winState"), QStringLiteral("1"));
        QVERIFY(!child("treList")->isVisible());
        QVERIFY(window->button("tchkLeftMenu1")->isChecked());
        QVERIFY(!window->button("tchkLeftMenu5")->isChecked());
    }

    void startsWithTheSavedGeometry_data()
    {
        QTest::addColumn<Settings>("saved");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("nothing saved") << Settings{{"meW", " "}, {"meH", ""}, {"meL", ""}, {"meT", ""}}
                                       << QSize(2865, 7950) << QPoint(1000, 1000);
        QTest::newRow("saved") << Settings{{"meW", "4065"}, {"meH", "7000"}, {"meL", "735"}, {"meT", "780"}}
                               << QSize(4065, 7000) << QPoint(735, 780);
    }

    void startsWithTheSavedGeometry()
    {
        QFETCH(Settings, saved);
        QFETCH(QSize, size);
        QFETCH(QPoint, position);
        write(saved);
        QVERIFY(open());
        const int slack = PixelsToTwips(1); // one pixel of rounding
        QVERIFY2(qAbs(sizeInTwips().width() - size.width()) <= slack, qPrintable(QString::number(sizeInTwips().width())));
        QVERIFY(qAbs(sizeInTwips().height() - size.height()) <= slack);
        QVERIFY(qAbs(PixelsToTwips(window->x()) - position.x()) <= slack);
        QVERIFY(qAbs(PixelsToTwips(window->y()) - position.y()) <= slack);
        QVERIFY(!window->button("tchkLS")->isChecked());
    }

    void shrinksAndGivesTheSizeBack_data()
    {
        QTest::addColumn<Settings>("saved");
        QTest::addColumn<QSize>("restored");
        QTest::newRow("no saved size") << Settings{{"meW", ""}, {"meH", ""}, {"winLS", "1"}} << QSize(10965, 8835);
        QTest::newRow("saved size") << Settings{{"meW", "3000"}, {"meH", "6000"}, {"winLS", "1"}} << QSize(3000, 6000);
    }

    void shrinksAndGivesTheSizeBack()
    {
        QFETCH(Settings, saved);
        QFETCH(QSize, restored);
        write(saved);
        QVERIFY(open());
        const int slack = PixelsToTwips(1);
        // Shrunk at start: only the menu and the first row remain.
        QVERIFY(window->button("tchkLS")->isChecked());
        QVERIFY(!window->findChild<QToolBar *>("tobMenu(1)")->isVisible());
        QVERIFY(window->height() <= window->menuBar()->height() + window->findChild<QToolBar *>("tobMenu(0)")->height() + 2);

        window->button("tchkLS")->trigger();
        QCOMPARE(setting("winLS"), QStringLiteral("0"));
        QVERIFY(qAbs(sizeInTwips().width() - restored.width()) <= slack);
        QVERIFY(qAbs(sizeInTwips().height() - restored.height()) <= slack);
        QVERIFY(window->findChild<QToolBar *>("tobMenu(1)")->isVisible());

        // Shrinking again first saves the normal size, which releasing gives back.
        window->resize(TwipsToPixels(4000), TwipsToPixels(7000));
        window->button("tchkLS")->trigger();
        QCOMPARE(setting("winLS"), QStringLiteral("1"));
        QVERIFY(qAbs(setting("meW").toInt() - 4000) <= slack);
        QVERIFY(qAbs(setting("meH").toInt() - 7000) <= slack);
        QVERIFY(qAbs(sizeInTwips().width() - ShrunkWidth) <= slack);
        window->button("tchkLS")->trigger();
        QVERIFY(qAbs(sizeInTwips().width() - 4000) <= slack);
        QVERIFY(qAbs(sizeInTwips().height() - 7000) <= slack);
    }

    void staysOnTopWithoutMovingOrResizing()
    {
        write({{"wintop", "1"}});
        QVERIFY(open());
        QVERIFY(window->button("tchkTOP")->isChecked());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        const QRect before = window->geometry();

        window->button("tchkTOP")->trigger();
        QCOMPARE(setting("wintop"), QStringLiteral("0"));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(window->isVisible());
        QCOMPARE(window->geometry(), before);

        window->button("tchkTOP")->trigger();
        QCOMPARE(setting("wintop"), QStringLiteral("1"));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window->geometry(), before);
    }

    void savesItsStateWhenClosing()
    {
        QVERIFY(open());
        window->resize(TwipsToPixels(3500), TwipsToPixels(6500));
        window->move(TwipsToPixels(1500), TwipsToPixels(1200));
        const int slack = PixelsToTwips(1);
        window->close();
        QTRY_VERIFY(window.isNull());
        QVERIFY(qAbs(setting("meW").toInt() - 3500) <= slack);
        QVERIFY(qAbs(setting("meH").toInt() - 6500) <= slack);
        QVERIFY(qAbs(setting("meL").toInt() - 1500) <= slack);
        QVERIFY(qAbs(setting("meT").toInt() - 1200) <= slack);
        QCOMPARE(setting("meWinSt"), QStringLiteral("0"));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestFrmSimple test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frmsimple.moc"
