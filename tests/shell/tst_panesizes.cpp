#include "shell/panesizes.h"

#include <QTest>

class TestPaneSizes : public QObject
{
    Q_OBJECT

private slots:
    // Bars let go at both ends, on a screen 19200 × 14400 twips (1280 × 960 at 96 dpi).
    void barClamps_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("expected");
        // The client is 18000 wide and 12000 high; bars are 50 thick; offset 0.
        QTest::newRow("left bar at the window's edge") << "left" << 0.0 << 1000.0;
        QTest::newRow("left bar just under the minimum") << "left" << 999.0 << 1000.0;
        QTest::newRow("left bar in range") << "left" << 4000.0 << 4000.0;
        QTest::newRow("left bar at the share") << "left" << 8640.0 << 8640.0;
        QTest::newRow("left bar far right") << "left" << 17000.0 << 0.45 * 19200;
        QTest::newRow("right bar far left") << "right" << 0.0 << 0.55 * 19200;
        QTest::newRow("right bar in range") << "right" << 15000.0 << 18000.0 - 15050.0;
        QTest::newRow("right bar at the window's edge") << "right" << 17990.0 << 385.0;
        QTest::newRow("bottom bar at the top") << "bottom" << 0.0 << 0.55 * 14400;
        QTest::newRow("bottom bar in range") << "bottom" << 9000.0 << 12000.0 - 9050.0;
        QTest::newRow("bottom bar at the window's bottom") << "bottom" << 11990.0 << 1000.0;
    }

    void barClamps()
    {
        QFETCH(QString, bar);
        QFETCH(double, position);
        QFETCH(double, expected);
        double size = 0;
        if (bar == QLatin1String("left"))
            size = PaneSizes::LeftFromBar(position, 0, 19200);
        else if (bar == QLatin1String("right"))
            size = PaneSizes::RightFromBar(18000, position, 0, 50, 19200);
        else
            size = PaneSizes::BottomFromBar(12000, position, 0, 50, 14400);
        QCOMPARE(size, expected);
    }

    // The pointer's offset inside the bar counts as much as the bar's position.
    void pointerOffsetCounts()
    {
        QCOMPARE(PaneSizes::LeftFromBar(3000, 25, 19200), 3025.0);
        QCOMPARE(PaneSizes::RightFromBar(18000, 15000, 25, 50, 19200), 18000.0 - 15075.0);
        QCOMPARE(PaneSizes::BottomFromBar(12000, 9000, 25, 50, 14400), 12000.0 - 9075.0);
    }

    void fromSetting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("whole number") << "2760" << 2760.0;
        QTest::newRow("blanks around") << " 1605 " << 1605.0;
        QTest::newRow("a capped fraction") << "8640.5" << 8640.5;
        QTest::newRow("blank") << "" << -1.0;
        QTest::newRow("not a number") << "wide" << -1.0;
    }

    void fromSetting()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(PaneSizes::FromSetting(text, -1), expected);
    }

    void toSetting()
    {
        QCOMPARE(PaneSizes::ToSetting(2760), QStringLiteral("2760"));
        QCOMPARE(PaneSizes::ToSetting(8640.5), QStringLiteral("8640.50"));
        QCOMPARE(PaneSizes::FromSetting(PaneSizes::ToSetting(0.55 * 19201), 0), 0.55 * 19201);
    }

    void fitToScreen_data()
    {
        QTest::addColumn<QSize>("saved");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("size");
        const QRect screen(0, 0, 1280, 960);
        const QRect panelOnTop(0, 30, 1280, 930);
        QTest::newRow("fits") << QSize(731, 589) << screen << QSize(731, 589);
        QTest::newRow("too wide") << QSize(3000, 589) << screen << QSize(1280, 589);
        QTest::newRow("too high") << QSize(731, 2000) << panelOnTop << QSize(731, 930);
        QTest::newRow("both") << QSize(4000, 4000) << panelOnTop << QSize(1280, 930);
        QTest::newRow("second screen") << QSize(800, 600) << QRect(1280, 0, 1024, 768) << QSize(800, 600);
    }

    void fitToScreen()
    {
        QFETCH(QSize, saved);
        QFETCH(QRect, available);
        QFETCH(QSize, size);
        const QRect rect = PaneSizes::FitToScreen(saved, available);
        QCOMPARE(rect.size(), size);
        QVERIFY(available.contains(rect));
        // Centred: the room left and right differ by at most a pixel.
        QVERIFY(qAbs((rect.left() - available.left()) - (available.right() - rect.right())) <= 1);
        QVERIFY(qAbs((rect.top() - available.top()) - (available.bottom() - rect.bottom())) <= 1);
    }
};

QTEST_APPLESS_MAIN(TestPaneSizes)
#include "tst_panesizes.moc"
