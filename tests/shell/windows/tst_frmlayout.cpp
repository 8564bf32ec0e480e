#include "shell/windows/frmLayout.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The nearest of the preview's colours, by name.
QString colourAt(const QImage &image, QPointF where)
{
    const QColor c = image.pixelColor(int(where.x() * (image.width() - 1)), int(where.y() * (image.height() - 1)));
    const struct
    {
        const char *name;
        QColor colour;
    } named[] = {{"yellow", QColor(250, 230, 90)}, {"green", QColor(150, 215, 140)}, {"toolbar", QColor(120, 200, 120)},
                 {"blue", QColor(110, 150, 230)},  {"red", QColor(235, 80, 80)},     {"white", Qt::white}};
    QString best;
    int bestDistance = INT_MAX;
    for (const auto &n : named) {
        const int d = qAbs(c.red() - n.colour.red()) + qAbs(c.green() - n.colour.green()) + qAbs(c.blue() - n.colour.blue());
        if (d < bestDistance) {
            bestDistance = d;
            best = QLatin1String(n.name);
        }
    }
    return best;
}

} // namespace

class TestFrmLayout : public QObject
{
    Q_OBJECT

private slots:
    // Corners of each preview: which pane reaches them tells the arrangement apart.
    void previews_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<QStringList>("corners"); // bottom left, bottom right, top left, top right under the toolbar
        QTest::newRow("A") << 0 << QStringList{"yellow", "green", "yellow", "red"};
        QTest::newRow("B") << 1 << QStringList{"green", "green", "yellow", "red"};
        QTest::newRow("C") << 2 << QStringList{"green", "red", "yellow", "red"};
        QTest::newRow("D") << 3 << QStringList{"yellow", "green", "red", "red"};
        QTest::newRow("E") << 4 << QStringList{"yellow", "green", "yellow", "red"};
        QTest::newRow("F") << 5 << QStringList{"green", "green", "yellow", "red"};
    }

    void previews()
    {
        QFETCH(int, pattern);
        QFETCH(QStringList, corners);
        const QImage image = frmLayout::DrawPreview(pattern, QSize(200, 150)).toImage();
        const qreal underToolbar = 0.13;
        QCOMPARE(colourAt(image, {0.02, 0.98}), corners[0]);
        QCOMPARE(colourAt(image, {0.98, 0.98}), corners[1]);
        QCOMPARE(colourAt(image, {0.02, underToolbar}), corners[2]);
        QCOMPARE(colourAt(image, {0.98, underToolbar}), corners[3]);
        QCOMPARE(colourAt(image, {0.02, 0.02}), QStringLiteral("toolbar"));
        // The browser sits in the middle of every pattern.
        QCOMPARE(colourAt(image, {0.36, 0.4}), QStringLiteral("blue"));
    }

    void marksTheCurrentPatternAndReturnsTheChoice_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("press"); // -1: close the window instead
        QTest::addColumn<int>("result");
        QTest::newRow("C marked, E pressed") << 2 << 4 << 4;
        QTest::newRow("A pressed") << 5 << 0 << 0;
        QTest::newRow("none marked, closed") << -1 << -1 << -1;
        QTest::newRow("marked, closed") << 3 << -1 << -1;
    }

    void marksTheCurrentPatternAndReturnsTheChoice()
    {
        QFETCH(int, current);
        QFETCH(int, press);
        QFETCH(int, result);
        frmLayout chooser;
        QStringList captions;
        QString focused;
        QTimer::singleShot(0, &chooser, [&] {
            QVERIFY(QTest::qWaitForWindowExposed(&chooser));
            for (int i = 0; i < 6; ++i)
                captions << chooser.findChild<QPushButton *>(QStringLiteral("cmdPattern(%1)").arg(i))->text();
            if (QWidget *focus = chooser.focusWidget())
                focused = focus->objectName();
            if (press >= 0)
                QTest::mouseClick(chooser.findChild<QPushButton *>(QStringLiteral("cmdPattern(%1)").arg(press)),
                                  Qt::LeftButton);
            else
                chooser.close();
        });
        QCOMPARE(chooser.GetEdit(current), result);
        QCOMPARE(chooser.windowTitle(), QStringLiteral("画面レイアウト"));
        QCOMPARE(captions.size(), 6);
        const QString letters = QStringLiteral("ABCDEF");
        for (int i = 0; i < 6; ++i) {
            const QString plain = QStringLiteral("パターン") + letters[i];
            QCOMPARE(captions[i], i == current ? QStringLiteral("→\u3000") + plain : plain);
        }
        if (current >= 0)
            QCOMPARE(focused, QStringLiteral("cmdPattern(%1)").arg(current));
        // Each button stands under its own preview.
        for (int i = 0; i < 6; ++i) {
            const auto *picture = chooser.findChild<QLabel *>(QStringLiteral("picPattern(%1)").arg(i));
            const auto *button = chooser.findChild<QPushButton *>(QStringLiteral("cmdPattern(%1)").arg(i));
            QVERIFY(button->geometry().top() >= picture->geometry().bottom());
            QVERIFY(picture->geometry().center().x() - button->geometry().center().x() <= 2);
        }
    }
};

QTEST_MAIN(TestFrmLayout)
#include "tst_frmlayout.moc"
