#include "shell/mainlayout.h"

#include <QTest>

using MainLayout::Pattern;

namespace {

// Geometry relations named after what a user sees.
enum class Rel {
    LeftFullHeight,        // the left pane reaches the client's bottom
    LeftEndsAtBottomBar,   // the left pane stops at the bottom pane's bar
    LeftUnderToolbar,      // the left pane starts right under the toolbar
    LeftUnderTabStrip,     // the left pane starts under the tab strip
    BottomFullWidth,       // the bottom pane spans the whole client width
    BottomFromLeftBar,     // the bottom pane starts at the left bar and runs to the right edge
    BottomStopsAtRightBar, // the bottom pane stops at the right pane's bar
    RightEndsAtBottomBar,  // the right pane stops at the bottom pane's bar
    RightFullHeight,       // the right pane reaches the client's bottom
    TabFullWidth,          // the tab strip spans the whole client width
    TabOverCentre,         // the tab strip lies exactly over the centre area
    CentreUnderTab,        // the centre area starts under the tab strip
    CentreUnderToolbar,    // the centre area starts right under the toolbar
};

int rightEdge(const QRect &r) { return r.x() + r.width(); }
int bottomEdge(const QRect &r) { return r.y() + r.height(); }

struct Flags
{
    bool left, bottom, right, tabs;
};

MainLayout::Input input(Pattern pattern, Flags flags)
{
    MainLayout::Input in;
    in.pattern = pattern;
    in.leftShown = flags.left;
    in.bottomShown = flags.bottom;
    in.rightShown = flags.right;
    in.tabShown = flags.tabs;
    in.leftWidth = 184;
    in.bottomHeight = 107;
    in.rightWidth = 164;
    in.clientWidth = 1000;
    in.clientHeight = 700;
    in.top = 40;
    in.bar = 3;
    in.statusHeight = 17;
    in.tabHeight = 26;
    in.tabClose = QSize(20, 20);
    in.tabCloseInset = QPoint(2, 4);
    return in;
}

const MainLayout::Place *placeNamed(const MainLayout::Output &out, int i)
{
    const MainLayout::Place *all[] = {&out.left, &out.leftBar, &out.bottom, &out.bottomBar, &out.right,
                                      &out.rightBar, &out.tabStrip, &out.centre, &out.status};
    return all[i];
}
constexpr int TiledPlaces = 9;

} // namespace

Q_DECLARE_METATYPE(Pattern)
Q_DECLARE_METATYPE(Flags)
Q_DECLARE_METATYPE(QList<Rel>)

class TestMainLayout : public QObject
{
    Q_OBJECT

private slots:
    void patterns_data()
    {
        QTest::addColumn<Pattern>("pattern");
        QTest::addColumn<Flags>("flags");
        QTest::addColumn<QList<Rel>>("relations");
        const Flags all{true, true, true, true};
        using R = Rel;

        QTest::newRow("A all panes") << Pattern::A << all
            << QList<Rel>{R::LeftFullHeight, R::LeftUnderToolbar, R::BottomFromLeftBar, R::RightEndsAtBottomBar,
                          R::CentreUnderToolbar};
        QTest::newRow("B all panes") << Pattern::B << all
            << QList<Rel>{R::BottomFullWidth, R::LeftEndsAtBottomBar, R::RightEndsAtBottomBar, R::CentreUnderToolbar};
        QTest::newRow("C all panes") << Pattern::C << all
            << QList<Rel>{R::RightFullHeight, R::BottomStopsAtRightBar, R::LeftEndsAtBottomBar, R::CentreUnderToolbar};
        QTest::newRow("C right pane hidden") << Pattern::C << Flags{true, true, false, true}
            << QList<Rel>{R::BottomFullWidth, R::LeftEndsAtBottomBar};
        QTest::newRow("D all panes") << Pattern::D << all
            << QList<Rel>{R::TabFullWidth, R::LeftUnderTabStrip, R::LeftFullHeight, R::BottomFromLeftBar,
                          R::CentreUnderTab};
        QTest::newRow("D tab strip hidden") << Pattern::D << Flags{true, true, true, false}
            << QList<Rel>{R::LeftUnderToolbar, R::LeftFullHeight, R::CentreUnderToolbar};
        QTest::newRow("E all panes") << Pattern::E << all
            << QList<Rel>{R::LeftFullHeight, R::BottomFromLeftBar, R::TabOverCentre, R::CentreUnderTab};
        QTest::newRow("F all panes") << Pattern::F << all
            << QList<Rel>{R::BottomFullWidth, R::LeftEndsAtBottomBar, R::TabOverCentre, R::CentreUnderTab};
        QTest::newRow("A without the left pane") << Pattern::A << Flags{false, true, true, true}
            << QList<Rel>{R::BottomFullWidth, R::RightEndsAtBottomBar};
        QTest::newRow("A without the bottom pane") << Pattern::A << Flags{true, false, true, true}
            << QList<Rel>{R::LeftFullHeight, R::RightFullHeight};
        QTest::newRow("F with only the tab strip") << Pattern::F << Flags{false, false, false, true}
            << QList<Rel>{R::TabFullWidth, R::TabOverCentre, R::CentreUnderTab};
        QTest::newRow("B with nothing shown") << Pattern::B << Flags{false, false, false, false}
            << QList<Rel>{R::CentreUnderToolbar};
    }

    void patterns()
    {
        QFETCH(Pattern, pattern);
        QFETCH(Flags, flags);
        QFETCH(QList<Rel>, relations);
        const MainLayout::Input in = input(pattern, flags);
        const MainLayout::Output out = MainLayout::Arrange(in);

        // What each pattern shows, whatever the flags say.
        const bool tabPattern = MainLayout::HasTabStrip(pattern);
        QCOMPARE(out.left.visible, flags.left);
        QCOMPARE(out.leftBar.visible, flags.left);
        QCOMPARE(out.bottom.visible, flags.bottom);
        QCOMPARE(out.bottomBar.visible, flags.bottom);
        QCOMPARE(out.right.visible, flags.right && !tabPattern);
        QCOMPARE(out.rightBar.visible, flags.right && !tabPattern);
        QCOMPARE(out.tabStrip.visible, flags.tabs && tabPattern);
        QCOMPARE(out.tabClose.visible, flags.tabs && tabPattern);
        QVERIFY(out.centre.visible && out.status.visible);

        // The visible places tile the client area under the toolbar: inside it, no
        // overlaps, nothing left over.
        const QRect client(0, in.top, in.clientWidth, in.clientHeight - in.top);
        qint64 area = 0;
        for (int i = 0; i < TiledPlaces; ++i) {
            const MainLayout::Place *a = placeNamed(out, i);
            if (!a->visible)
                continue;
            QVERIFY2(client.contains(a->rect), qPrintable(QString::number(i)));
            area += qint64(a->rect.width()) * a->rect.height();
            for (int j = i + 1; j < TiledPlaces; ++j) {
                const MainLayout::Place *b = placeNamed(out, j);
                QVERIFY2(!b->visible || !a->rect.intersects(b->rect), qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
            }
        }
        QCOMPARE(area, qint64(client.width()) * client.height());

        // Bars lie along the inner edge of their pane, as long as it.
        if (out.left.visible) {
            QCOMPARE(out.leftBar.rect.x(), rightEdge(out.left.rect));
            QCOMPARE(out.leftBar.rect.height(), out.left.rect.height());
        }
        if (out.bottom.visible) {
            QCOMPARE(bottomEdge(out.bottomBar.rect), out.bottom.rect.y());
            QCOMPARE(out.bottomBar.rect.width(), out.bottom.rect.width());
        }
        if (out.right.visible) {
            QCOMPARE(rightEdge(out.rightBar.rect), out.right.rect.x());
            QCOMPARE(out.rightBar.rect.height(), out.right.rect.height());
        }
        // The status strip runs under the centre area, as wide.
        QCOMPARE(out.status.rect.y(), bottomEdge(out.centre.rect));
        QCOMPARE(out.status.rect.x(), out.centre.rect.x());
        QCOMPARE(out.status.rect.width(), out.centre.rect.width());
        if (out.tabClose.visible) {
            QVERIFY(out.tabStrip.rect.contains(out.tabClose.rect));
            QCOMPARE(rightEdge(out.tabClose.rect), in.clientWidth - in.tabCloseInset.x());
        }

        for (Rel rel : relations)
            QVERIFY2(holds(rel, in, out), qPrintable(QString::number(int(rel))));
    }

    void patternFromSetting_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Pattern>("pattern");
        QTest::newRow("0") << "0" << Pattern::A;
        QTest::newRow("1") << "1" << Pattern::B;
        QTest::newRow("2") << "2" << Pattern::C;
        QTest::newRow("3") << "3" << Pattern::D;
        QTest::newRow("4") << "4" << Pattern::E;
        QTest::newRow("5") << "5" << Pattern::F;
        QTest::newRow("blank") << "" << Pattern::A;
        QTest::newRow("6") << "6" << Pattern::A;
        QTest::newRow("-1") << "-1" << Pattern::A;
        QTest::newRow("two digits") << "13" << Pattern::A;
        QTest::newRow("text") << "x" << Pattern::A;
    }

    void patternFromSetting()
    {
        QFETCH(QString, type);
        QFETCH(Pattern, pattern);
        QCOMPARE(MainLayout::PatternFromSetting(type), pattern);
    }

    // A window smaller than its panes squeezes the centre to nothing, never below.
    void tinyWindowKeepsSizesNonNegative()
    {
        for (int p = 0; p <= 5; ++p) {
            MainLayout::Input in = input(Pattern(p), Flags{true, true, true, true});
            in.clientWidth = 200;
            in.clientHeight = 120;
            const MainLayout::Output out = MainLayout::Arrange(in);
            for (int i = 0; i < TiledPlaces; ++i) {
                QVERIFY(placeNamed(out, i)->rect.width() >= 0);
                QVERIFY(placeNamed(out, i)->rect.height() >= 0);
            }
        }
    }

private:
    static bool holds(Rel rel, const MainLayout::Input &in, const MainLayout::Output &o)
    {
        switch (rel) {
        case Rel::LeftFullHeight:
            return bottomEdge(o.left.rect) == in.clientHeight;
        case Rel::LeftEndsAtBottomBar:
            return bottomEdge(o.left.rect) == o.bottomBar.rect.y();
        case Rel::LeftUnderToolbar:
            return o.left.rect.y() == in.top;
        case Rel::LeftUnderTabStrip:
            return o.left.rect.y() == bottomEdge(o.tabStrip.rect);
        case Rel::BottomFullWidth:
            return o.bottom.rect.x() == 0 && o.bottom.rect.width() == in.clientWidth;
        case Rel::BottomFromLeftBar:
            return o.bottom.rect.x() == rightEdge(o.leftBar.rect) && rightEdge(o.bottom.rect) == in.clientWidth;
        case Rel::BottomStopsAtRightBar:
            return rightEdge(o.bottom.rect) == o.rightBar.rect.x();
        case Rel::RightEndsAtBottomBar:
            return bottomEdge(o.right.rect) == o.bottomBar.rect.y();
        case Rel::RightFullHeight:
            return bottomEdge(o.right.rect) == in.clientHeight;
        case Rel::TabFullWidth:
            return o.tabStrip.rect.x() == 0 && o.tabStrip.rect.width() == in.clientWidth;
        case Rel::TabOverCentre:
            return o.tabStrip.rect.x() == o.centre.rect.x() && o.tabStrip.rect.width() == o.centre.rect.width();
        case Rel::CentreUnderTab:
            return o.centre.rect.y() == bottomEdge(o.tabStrip.rect);
        case Rel::CentreUnderToolbar:
            return o.centre.rect.y() == in.top;
        }
        return false;
    }
};

QTEST_APPLESS_MAIN(TestMainLayout)
#include "tst_mainlayout.moc"
