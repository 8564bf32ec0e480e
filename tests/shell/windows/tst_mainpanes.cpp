#include "app/windows/twips.h"
#include "shell/panesizes.h"
#include "shell/windows/mainpanes.h"
#include "shell/windows/sizebar.h"

#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

QLabel *content(const QString &name)
{
    auto *label = new QLabel(name);
    label->setObjectName(name);
    return label;
}

MainLayout::PaneSettings allShown(const QString &type, const QString &page = QStringLiteral("2"))
{
    MainLayout::PaneSettings settings;
    settings.type = type;
    settings.left = settings.bottom = settings.right = settings.tabs = true;
    settings.leftPage = page;
    return settings;
}

} // namespace

class TestMainPanes : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainPanes> m_panes;

    QWidget *widget(const char *name) const { return m_panes->findChild<QWidget *>(QLatin1String(name)); }

    // Presses the bar in its middle, drags it to `target` (the panes' coordinates) and
    // lets go there.
    void drag(const char *barName, QPoint target)
    {
        auto *bar = m_panes->findChild<SizeBar *>(QLatin1String(barName));
        QVERIFY(bar && bar->isVisible());
        const QPoint start = bar->rect().center();
        QTest::mousePress(bar, Qt::LeftButton, {}, start);
        QVERIFY(bar->dragging());
        // Dark grey while dragged.
        QCOMPARE(bar->grab().toImage().pixelColor(1, 1), QColor(64, 64, 64));
        const QPoint inBar = bar->mapFrom(m_panes.get(), target);
        QMouseEvent move(QEvent::MouseMove, QPointF(inBar), bar->mapToGlobal(QPointF(inBar)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFrom(m_panes.get(), target));
        QVERIFY(!bar->dragging());
        QCOMPARE(bar->grab().toImage().pixelColor(1, 1), bar->palette().color(QPalette::Button));
    }

private slots:
    void init()
    {
        m_panes = std::make_unique<MainPanes>();
        m_panes->setLeftPage(MainPanes::TreePage, content(QStringLiteral("tree")));
        m_panes->setLeftPage(MainPanes::ImagePage, content(QStringLiteral("images")));
        m_panes->setBottomContent(content(QStringLiteral("siteinfo")));
        m_panes->setRightContent(content(QStringLiteral("windowlist")));
        m_panes->setStatusContent(content(QStringLiteral("status")));
        m_panes->setTabBar(content(QStringLiteral("tabs")));
        m_panes->setPaneSizes(2760, 2535, 2460);
        m_panes->resize(1000, 700);
        m_panes->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panes.get()));
        m_panes->LayOut(allShown(QStringLiteral("0")));
    }

    void cleanup() { m_panes.reset(); }

    void barsHaveTheirPointers()
    {
        QCOMPARE(widget("fraLeftAreaSizeBar")->cursor().shape(), Qt::SizeHorCursor);
        QCOMPARE(widget("fraRightAreaSizeBar")->cursor().shape(), Qt::SizeHorCursor);
        QCOMPARE(widget("fraBottomAreaSizeBar")->cursor().shape(), Qt::SizeVerCursor);
    }

    // Each bar at both ends of its range, in pattern A.
    void barClamps_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<QPoint>("target");
        QTest::addColumn<QString>("limit");
        QTest::newRow("left bar to the window's edge") << "fraLeftAreaSizeBar" << QPoint(0, 300) << "left minimum";
        QTest::newRow("left bar far right") << "fraLeftAreaSizeBar" << QPoint(990, 300) << "left share";
        QTest::newRow("right bar far left") << "fraRightAreaSizeBar" << QPoint(5, 200) << "right share";
        QTest::newRow("right bar to the window's edge") << "fraRightAreaSizeBar" << QPoint(999, 200) << "right minimum";
        QTest::newRow("bottom bar to the top") << "fraBottomAreaSizeBar" << QPoint(600, 0) << "bottom share";
        QTest::newRow("bottom bar to the bottom") << "fraBottomAreaSizeBar" << QPoint(600, 699) << "bottom minimum";
    }

    void barClamps()
    {
        QFETCH(QString, bar);
        QFETCH(QPoint, target);
        QFETCH(QString, limit);
        drag(bar.toLatin1().constData(), target);
        const QSizeF screen = m_panes->screenTwips();
        const QMap<QString, std::pair<double, QString>> expected = {
            {"left minimum", {PaneSizes::LeftMinimum, "left"}},
            {"left share", {PaneSizes::LeftShare * screen.width(), "left"}},
            {"right minimum", {PaneSizes::RightMinimum, "right"}},
            {"right share", {PaneSizes::RightShare * screen.width(), "right"}},
            {"bottom minimum", {PaneSizes::BottomMinimum, "bottom"}},
            {"bottom share", {PaneSizes::BottomShare * screen.height(), "bottom"}},
        };
        const auto [twips, pane] = expected.value(limit);
        if (pane == QLatin1String("left")) {
            QCOMPARE(m_panes->leftWidth(), twips);
            QCOMPARE(widget("fraLeftArea")->width(), TwipsToPixels(twips));
            QCOMPARE(widget("fraLeftAreaSizeBar")->x(), widget("fraLeftArea")->geometry().right() + 1);
        } else if (pane == QLatin1String("right")) {
            QCOMPARE(m_panes->rightWidth(), twips);
            QCOMPARE(widget("fraRightArea")->width(), TwipsToPixels(twips));
            QCOMPARE(widget("fraRightAreaSizeBar")->geometry().right() + 1, widget("fraRightArea")->x());
        } else {
            QCOMPARE(m_panes->bottomHeight(), twips);
            QCOMPARE(widget("fraBottomArea")->height(), TwipsToPixels(twips));
            QCOMPARE(widget("fraBottomAreaSizeBar")->geometry().bottom() + 1, widget("fraBottomArea")->y());
        }
        // The other panes keep their sizes.
        if (pane != QLatin1String("left"))
            QCOMPARE(m_panes->leftWidth(), 2760.0);
        if (pane != QLatin1String("bottom"))
            QCOMPARE(m_panes->bottomHeight(), 2535.0);
    }

    // Inside the range the pane's edge follows the pointer.
    void barInRangeFollowsThePointer()
    {
        drag("fraLeftAreaSizeBar", QPoint(240, 300));
        QCOMPARE(widget("fraLeftArea")->width(), 240);
        QCOMPARE(widget("fraCenterArea")->x(), widget("fraLeftAreaSizeBar")->geometry().right() + 1);
    }

    void leftPagesAndTheCloseBox_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("title");
        QTest::newRow("tree") << "2" << "tree" << "お気に入り";
        QTest::newRow("image save") << "4" << "images" << "画像保存";
        QTest::newRow("a page that is not there yet") << "3" << "" << "";
        QTest::newRow("no page") << "9" << "" << "";
    }

    void leftPagesAndTheCloseBox()
    {
        QFETCH(QString, page);
        QFETCH(QString, shown);
        QFETCH(QString, title);
        m_panes->LayOut(allShown(QStringLiteral("1"), page));
        QCOMPARE(m_panes->findChild<QLabel *>(QStringLiteral("lblLeftAreaTitle"))->text(), title);
        for (const char *name : {"tree", "images"})
            QCOMPARE(widget(name)->isVisible(), shown == QLatin1String(name));
        QCOMPARE(m_panes->leftPageShown(), shown.isEmpty() ? 0 : page.toInt());
        auto *close = m_panes->findChild<QToolButton *>(QStringLiteral("picAreaClose(0)"));
        QCOMPARE(close->toolTip(), QStringLiteral("左メニューを閉じる"));
        const QRect pane = widget("fraLeftArea")->rect();
        QVERIFY(pane.contains(close->geometry()));
        QVERIFY(pane.right() - close->geometry().right() < 8);
        if (!shown.isEmpty()) {
            // The page fills the pane under the close box.
            const QRect content = widget(shown.toLatin1().constData())->geometry();
            QVERIFY(content.top() > close->geometry().bottom());
            QCOMPARE(content.width(), pane.width());
            QCOMPARE(content.bottom(), pane.bottom());
        }
        QSignalSpy clicked(m_panes.get(), &MainPanes::leftCloseClicked);
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
    }

    void tabCloseBoxSitsAtTheTabStripsRightEnd()
    {
        m_panes->LayOut(allShown(QStringLiteral("3")));
        const QRect strip = widget("fraTabStrip")->geometry();
        const QRect close = widget("picAreaClose(1)")->geometry();
        QVERIFY(strip.contains(close));
        QVERIFY(strip.right() - close.right() < 8);
        // The tabs end where the close box begins.
        QVERIFY(widget("tabs")->geometry().translated(strip.topLeft()).right() < close.left());
        QSignalSpy clicked(m_panes.get(), &MainPanes::tabCloseClicked);
        QTest::mouseClick(static_cast<QToolButton *>(widget("picAreaClose(1)")), Qt::LeftButton);
        QCOMPARE(clicked.size(), 1);
    }

    void logoIsCentred()
    {
        m_panes->centreArea()->setCurrentIndex(0);
        const QRect area = widget("fraLogo")->rect();
        const QRect logo = widget("lblLogo")->geometry();
        const QRect note = widget("lblLogoNote")->geometry();
        QVERIFY(qAbs(logo.center().x() - area.center().x()) <= 1);
        QVERIFY(qAbs(note.center().x() - area.center().x()) <= 1);
        QVERIFY(logo.center().y() < area.center().y());
        QVERIFY(note.top() > logo.top());
    }

    // A window that is not on screen is not laid out.
    void nothingWhileHidden()
    {
        m_panes->hide();
        const QRect before = widget("fraLeftArea")->geometry();
        MainLayout::PaneSettings settings = allShown(QStringLiteral("2"));
        settings.left = false;
        m_panes->LayOut(settings);
        QCOMPARE(widget("fraLeftArea")->geometry(), before);
        QVERIFY(!widget("fraLeftArea")->isHidden());
        // Shown again, it follows the settings of the last call.
        m_panes->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panes.get()));
        m_panes->resize(990, 700);
        QTRY_VERIFY(widget("fraLeftArea")->isHidden());
    }
};

QTEST_MAIN(TestMainPanes)
#include "tst_mainpanes.moc"
