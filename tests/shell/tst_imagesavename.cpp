#include "shell/imagesavename.h"

#include <QSet>
#include <QTest>

using namespace ImageSaveName;

class TestImageSaveName : public QObject
{
    Q_OBJECT

private slots:
    void automaticName_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("digitChoice");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("after");

        QTest::newRow("3 digits from 0") << "0" << 2 << "/tmp/a/cat.jpg" << QStringList() << "Picture_000.jpg" << "001";
        QTest::newRow("1 digit") << "4" << 0 << "/tmp/a/cat.png" << QStringList() << "Picture_4.png" << "5";
        QTest::newRow("1 digit, 9 then 10") << "9" << 0 << "/tmp/a/cat.png" << QStringList() << "Picture_9.png" << "10";
        QTest::newRow("5 digits") << "00041" << 4 << "/tmp/a/cat.gif" << QStringList() << "Picture_00041.gif" << "00042";
        QTest::newRow("existing name skipped") << "001" << 2 << "/tmp/a/cat.jpg"
            << QStringList{"Picture_001.jpg", "Picture_002.jpg"} << "Picture_003.jpg" << "004";
        QTest::newRow("another extension does not block") << "001" << 2 << "/tmp/a/cat.png"
            << QStringList{"Picture_001.jpg"} << "Picture_001.png" << "002";
        QTest::newRow("capitals kept") << "7" << 2 << "/tmp/a/CAT.JPG" << QStringList() << "Picture_007.JPG" << "008";
        QTest::newRow("mixed case jpeg") << "0" << 1 << "/tmp/a/x.JpEg" << QStringList() << "Picture_00.JpEg" << "01";
        QTest::newRow("unknown type has no extension") << "0" << 2 << "/tmp/a/x.webp" << QStringList() << "Picture_000" << "001";
        QTest::newRow("number text not a number") << "abc" << 2 << "/tmp/a/x.png" << QStringList() << "Picture_000.png" << "001";
        QTest::newRow("no digit choice keeps the text") << "12" << -1 << "/tmp/a/x.png" << QStringList() << "Picture_12.png" << "12";
        QTest::newRow("no digit choice, name taken") << "12" << -1 << "/tmp/a/x.png" << QStringList{"Picture_12.png"}
            << "Picture_13.png" << "13";
    }

    void automaticName()
    {
        QFETCH(QString, number);
        QFETCH(int, digitChoice);
        QFETCH(QString, dropped);
        QFETCH(QStringList, existing);
        QFETCH(QString, name);
        QFETCH(QString, after);
        const QString folder = QStringLiteral("/home/u/pics");
        QSet<QString> taken;
        for (const QString &file : existing)
            taken.insert(folder + QLatin1Char('/') + file);
        const AutomaticTarget target = AutomaticName(folder, QStringLiteral("Picture_"), number, digitChoice,
                                                     ImageExtension(dropped),
                                                     [&](const QString &path) { return taken.contains(path); });
        QCOMPARE(target.path, folder + QLatin1Char('/') + name);
        QCOMPARE(target.numberText, after);
        // A folder that already ends in "/" gets no second one.
        QCOMPARE(AutomaticName(folder + QLatin1Char('/'), QStringLiteral("Picture_"), number, digitChoice,
                               ImageExtension(dropped), [&](const QString &path) { return taken.contains(path); })
                     .path,
                 target.path);
    }

    void extension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("extension");
        QTest::newRow("jpg") << "/a/b.jpg" << ".jpg";
        QTest::newRow("gif") << "/a/b.gif" << ".gif";
        QTest::newRow("png") << "/a/b.png" << ".png";
        QTest::newRow("bmp") << "/a/b.bmp" << ".bmp";
        QTest::newRow("tif") << "/a/b.tif" << ".tif";
        QTest::newRow("jpeg") << "/a/b.jpeg" << ".jpeg";
        QTest::newRow("tiff") << "/a/b.tiff" << ".tiff";
        QTest::newRow("capitals") << "/a/B.PNG" << ".PNG";
        QTest::newRow("capital TIFF") << "/a/B.TIFF" << ".TIFF";
        QTest::newRow("not an image") << "/a/b.txt" << "";
        QTest::newRow("no dot") << "/a/jpg" << "";
        QTest::newRow("empty") << "" << "";
    }

    void extension()
    {
        QFETCH(QString, path);
        QFETCH(QString, extension);
        QCOMPARE(ImageExtension(path), extension);
    }

    void steps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("digitChoice");
        QTest::addColumn<QString>("expected");
        QTest::newRow("+1 with 3 digits") << "001" << 1 << 2 << "002";
        QTest::newRow("+1 at 9 with 1 digit") << "9" << 1 << 0 << "10";
        QTest::newRow("-1 at 0 stays 0") << "000" << -1 << 2 << "000";
        QTest::newRow("-1 at 5 digits") << "00100" << -1 << 4 << "00099";
        QTest::newRow("+1 on text that is no number") << "x" << 1 << 2 << "001";
        QTest::newRow("without a digit choice nothing happens") << "7" << 1 << -1 << "7";
        QTest::newRow("wider than the format is not cut") << "123456" << 1 << 1 << "123457";
    }

    void steps()
    {
        QFETCH(QString, text);
        QFETCH(int, delta);
        QFETCH(int, digitChoice);
        QFETCH(QString, expected);
        QCOMPARE(StepNumber(text, delta, digitChoice), expected);
    }

    void digitChoice_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("digitChoice");
        QTest::addColumn<QString>("expected");
        QTest::newRow("numeric to 5 digits") << "12" << 4 << "00012";
        QTest::newRow("numeric to 1 digit") << "00012" << 0 << "12";
        QTest::newRow("not numeric becomes the format") << "ab" << 2 << "000";
        QTest::newRow("empty becomes the format") << "" << 3 << "0000";
    }

    void digitChoice()
    {
        QFETCH(QString, text);
        QFETCH(int, digitChoice);
        QFETCH(QString, expected);
        QCOMPARE(RewriteForDigits(text, digitChoice), expected);
        QCOMPARE(NumberFormat(digitChoice).size(), digitChoice + 1);
    }

    void dialog()
    {
        QCOMPARE(DialogFilter(QStringLiteral(".JPG")), QStringLiteral("*.JPG (*.JPG)"));
        QCOMPARE(DialogFilter(QString()), QStringLiteral("* (*)"));
        QCOMPARE(WithDefaultExtension(QStringLiteral("/p/cat"), QStringLiteral(".png")), QStringLiteral("/p/cat.png"));
        QCOMPARE(WithDefaultExtension(QStringLiteral("/p.d/cat.gif"), QStringLiteral(".png")), QStringLiteral("/p.d/cat.gif"));
        QCOMPARE(WithDefaultExtension(QStringLiteral("/p.d/cat"), QString()), QStringLiteral("/p.d/cat"));
    }

    // Drop box 145 × 105 (2175 × 1575 twips at 96 dpi).
    void preview_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("fullHeight");
        QTest::newRow("wider than the box") << QSize(800, 200) << false;
        QTest::newRow("narrow") << QSize(100, 300) << true;
        QTest::newRow("square") << QSize(50, 50) << true;
        QTest::newRow("exactly the box's shape") << QSize(290, 210) << true;
    }

    void preview()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, fullHeight);
        const QRect box(8, 20, 145, 105);
        const QRect rect = PreviewRect(box, picture);
        QVERIFY(box.contains(rect));
        // The picture's aspect ratio is kept, to a pixel's rounding.
        QVERIFY(qAbs(rect.width() * picture.height() - rect.height() * picture.width())
                <= qMax(picture.width(), picture.height()));
        if (fullHeight) {
            QCOMPARE(rect.top(), box.top());
            QCOMPARE(rect.height(), box.height());
            QVERIFY(qAbs((rect.left() - box.left()) - (box.right() - rect.right())) <= 1);
        } else {
            QCOMPARE(rect.left(), box.left());
            QCOMPARE(rect.width(), box.width());
            QVERIFY(qAbs((rect.top() - box.top()) - (box.bottom() - rect.bottom())) <= 1);
        }
    }
};

QTEST_APPLESS_MAIN(TestImageSaveName)
#include "tst_imagesavename.moc"
