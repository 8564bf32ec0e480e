#include "app/windows/imagelist.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

class TestImageList : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureKeyHasAnIcon_data()
    {
        QTest::addColumn<QString>("key");
        // The keys the windows name: tree, window list, toolbars of both windows, status strip.
        for (const char *key : {"FClose", "FOpen", "Site", "CloseBtn", "info", "picsave", "tobSepH", "windlist",
                                "tobBrowB", "tobBrowN", "tobBrowS", "tobBrowR", "home2", "tobBrowH", "addbm",
                                "tobIDPass", "tobUserInfo", "engtojpn", "linklist", "newwin", "updir", "num2",
                                "num1", "winTop", "winLS", "dbSerch", "dbSerchno", "folsite", "SecurLock"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }

    void everyPictureKeyHasAnIcon()
    {
        QFETCH(QString, key);
        const QIcon icon = ImageList::icon(key);
        QVERIFY(!icon.isNull());
        const QPixmap pixmap = icon.pixmap(16, 16);
        QVERIFY(!pixmap.isNull());
        QVERIFY(!pixmap.toImage().isNull());
        QVERIFY(ImageList::keys().contains(key));
    }

    void ownPicturesAreDrawn()
    {
        // A picture of our own that failed to load would still be a non-null icon; check
        // that it has visible pixels.
        const QImage image = ImageList::icon(QStringLiteral("tobIDPass")).pixmap(16, 16).toImage();
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        }
        QVERIFY(drawn);
    }

    void searchOffDiffersFromSearch()
    {
        const QImage on = ImageList::icon(QStringLiteral("dbSerch")).pixmap(16, 16).toImage();
        const QImage off = ImageList::icon(QStringLiteral("dbSerchno")).pixmap(16, 16).toImage();
        QVERIFY(on.convertToFormat(QImage::Format_ARGB32) != off.convertToFormat(QImage::Format_ARGB32));
    }

    void unknownKeyGivesNullIcon()
    {
        QVERIFY(ImageList::icon(QStringLiteral("nosuchkey")).isNull());
        QVERIFY(ImageList::icon(QString()).isNull());
        QVERIFY(ImageList::icon(QStringLiteral("fclose")).isNull()); // keys match case-sensitively
    }
};

QTEST_MAIN(TestImageList)
#include "tst_imagelist.moc"
