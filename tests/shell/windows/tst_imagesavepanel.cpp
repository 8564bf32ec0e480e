#include "shell/windows/imagesavepanel.h"
#include "shell/windows/webprofile.h"
#include "shell/imagedrop.h"
#include "support/httpserver.h"
#include "support/scriptedui.h"
#include "support/windows/pagedrag.h"
#include "support/windows/webenginetest.h"

#include <QBuffer>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

QByteArray pictureBytes(const QSize &size, const QColor &colour, const char *format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QMimeData *fileDrag(const QString &path)
{
    auto *data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(path)});
    return data;
}

} // namespace

class TestImageSavePanel : public QObject
{
    Q_OBJECT

private:
    ScriptedUi m_ui;
    std::unique_ptr<ScopedUi> m_scopedUi;
    std::unique_ptr<QTemporaryDir> m_folder; // where pictures are saved
    std::unique_ptr<QTemporaryDir> m_source; // where dropped pictures come from
    std::unique_ptr<ImageSavePanel> m_panel;

    template <typename T> T *child(const char *name) const
    {
        return m_panel->findChild<T *>(QLatin1String(name));
    }
    QWidget *dropBox() const { return child<QWidget>("imgPicEdit"); }
    QLineEdit *number() const { return child<QLineEdit>("txtPicEditName(1)"); }

    void chooseAutomatic(int digits, const QString &start)
    {
        child<QRadioButton>("optPicEdit(1)")->click();
        child<QComboBox>("cboPicEdit")->setCurrentIndex(digits);
        number()->setText(start);
    }

    QString sourceFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_source->filePath(name);
        return writeFile(path, bytes) ? path : QString();
    }

    QStringList listedFiles() const
    {
        QStringList names;
        const auto *list = child<QListWidget>("filPicEdit");
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }

private slots:
    void init()
    {
        m_ui = ScriptedUi();
        m_scopedUi = std::make_unique<ScopedUi>(m_ui);
        m_folder = std::make_unique<QTemporaryDir>();
        m_source = std::make_unique<QTemporaryDir>();
        m_panel = std::make_unique<ImageSavePanel>();
        m_panel->resize(260, 640);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        QVERIFY(m_panel->setFolder(m_folder->path()));
    }

    void cleanup()
    {
        m_panel.reset();
        m_scopedUi.reset();
    }

    void startsAsTheWindowsLoadIt()
    {
        QCOMPARE(child<QComboBox>("cboPicEdit")->currentText(), QStringLiteral("3桁"));
        QCOMPARE(number()->text(), QStringLiteral("000"));
        QCOMPARE(child<QLineEdit>("txtPicEditName(0)")->text(), QStringLiteral("Picture_"));
        QVERIFY(child<QRadioButton>("optPicEdit(0)")->isChecked());
        QCOMPARE(child<QLabel>("lblFree(0)")->text(), QStringLiteral("画像をここにドロップ"));
        QVERIFY(child<QLabel>("imgPreview")->isHidden());
        // The drive list offers the volume the folder lies on.
        const auto *drives = child<QComboBox>("drvPicEdit");
        QCOMPARE(drives->currentData().toString(), QStorageInfo(m_folder->path()).rootPath());
    }

    void automaticName_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("after");
        QTest::newRow("1 digit") << 0 << "4" << "cat.jpg" << QStringList() << "Picture_4.jpg" << "5";
        QTest::newRow("3 digits") << 2 << "0" << "cat.jpg" << QStringList() << "Picture_000.jpg" << "001";
        QTest::newRow("5 digits") << 4 << "00009" << "cat.png" << QStringList() << "Picture_00009.png" << "00010";
        QTest::newRow("existing names are skipped") << 2 << "000" << "cat.png"
            << QStringList{"Picture_000.png", "Picture_001.png"} << "Picture_002.png" << "003";
        QTest::newRow("capitals kept") << 2 << "000" << "CAT.PNG" << QStringList() << "Picture_000.PNG" << "001";
    }

    void automaticName()
    {
        QFETCH(int, digits);
        QFETCH(QString, start);
        QFETCH(QString, dropped);
        QFETCH(QStringList, existing);
        QFETCH(QString, saved);
        QFETCH(QString, after);
        const QByteArray earlier = pictureBytes(QSize(4, 4), Qt::blue);
        for (const QString &name : existing)
            QVERIFY(writeFile(m_folder->filePath(name), earlier));
        const QByteArray picture = pictureBytes(QSize(30, 20), Qt::red);
        const QString source = sourceFile(dropped, picture);
        chooseAutomatic(digits, start);
        m_panel->setFolder(m_folder->path()); // the file list shows the earlier pictures

        std::unique_ptr<QMimeData> drag(fileDrag(source));
        QVERIFY(DropOn(dropBox(), *drag));

        QCOMPARE(readFile(m_folder->filePath(saved)), picture);
        QCOMPARE(number()->text(), after);
        for (const QString &name : existing)
            QCOMPARE(readFile(m_folder->filePath(name)), earlier); // never overwritten
        QVERIFY(listedFiles().contains(saved));
        QVERIFY(m_ui.callsOf(ScriptedUi::Kind::SaveFile).isEmpty());
        QVERIFY(!child<QLabel>("imgPreview")->isHidden());
    }

    void manualSaveAsksForTheName()
    {
        const QByteArray picture = pictureBytes(QSize(30, 20), Qt::green, "JPG");
        const QString source = sourceFile(QStringLiteral("photo.JPG"), picture);
        const QString chosen = m_folder->filePath(QStringLiteral("holiday"));
        m_ui.fileAnswers.enqueue(chosen);
        std::unique_ptr<QMimeData> drag(fileDrag(source));
        QVERIFY(DropOn(dropBox(), *drag));

        const auto dialogs = m_ui.callsOf(ScriptedUi::Kind::SaveFile);
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].filter, QStringLiteral("*.JPG (*.JPG)"));
        QCOMPARE(QFileInfo(dialogs[0].directory).fileName(), QStringLiteral("photo.JPG"));
        // A name typed without an extension gets the dropped file's one.
        QCOMPARE(readFile(chosen + QStringLiteral(".JPG")), picture);
        QCOMPARE(number()->text(), QStringLiteral("000"));

        // Cancelling the dialog writes nothing.
        m_ui.fileAnswers.enqueue(QString());
        QVERIFY(DropOn(dropBox(), *drag));
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files).size(), 1);
    }

    void steps_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");
        QTest::newRow("+1 with 3 digits") << 2 << "007" << "cmdPicEditInc(0)" << "008";
        QTest::newRow("9 + 1 with 1 digit") << 0 << "9" << "cmdPicEditInc(0)" << "10";
        QTest::newRow("-1 at 0") << 2 << "000" << "cmdPicEditInc(1)" << "000";
        QTest::newRow("-1 with 5 digits") << 4 << "00100" << "cmdPicEditInc(1)" << "00099";
    }

    void steps()
    {
        QFETCH(int, digits);
        QFETCH(QString, start);
        QFETCH(QString, button);
        QFETCH(QString, expected);
        chooseAutomatic(digits, start);
        QTest::mouseClick(m_panel->findChild<QPushButton *>(button), Qt::LeftButton);
        QCOMPARE(number()->text(), expected);
    }

    void choosingDigitsRewritesTheNumber()
    {
        auto *digits = child<QComboBox>("cboPicEdit");
        number()->setText(QStringLiteral("12"));
        digits->setCurrentIndex(4);
        QCOMPARE(number()->text(), QStringLiteral("00012"));
        number()->setText(QStringLiteral("twelve"));
        digits->setCurrentIndex(1);
        QCOMPARE(number()->text(), QStringLiteral("00"));
    }

    // The preview keeps the picture's shape inside the drop box: a wide picture spans
    // the box's width, a narrow one its height, each centred the other way.
    void previewKeepsAspectRatio_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(400, 100);
        QTest::newRow("narrow") << QSize(60, 180);
    }

    void previewKeepsAspectRatio()
    {
        QFETCH(QSize, size);
        const QString path = sourceFile(QStringLiteral("p.png"), pictureBytes(size, Qt::darkCyan));
        m_panel->PreviewFile(path);
        const auto *preview = child<QLabel>("imgPreview");
        QVERIFY(!preview->isHidden());
        const QRect box = dropBox()->contentsRect();
        const QRect shown = preview->geometry();
        QVERIFY(box.contains(shown));
        QVERIFY(qAbs(shown.width() * size.height() - shown.height() * size.width())
                <= qMax(size.width(), size.height()));
        if (size.width() * box.height() > size.height() * box.width()) {
            QCOMPARE(shown.width(), box.width());
            QVERIFY(qAbs((shown.top() - box.top()) - (box.bottom() - shown.bottom())) <= 1);
        } else {
            QCOMPARE(shown.height(), box.height());
            QVERIFY(qAbs((shown.left() - box.left()) - (box.right() - shown.right())) <= 1);
        }
        // Something that is no picture hides the preview and leaves the panel usable.
        m_panel->PreviewFile(sourceFile(QStringLiteral("broken.png"), "not a picture"));
        QVERIFY(preview->isHidden());
    }

    void fileListShowsPicturesAndPreviewsAClick()
    {
        for (const char *name : {"a.png", "B.JPG", "c.gif", "notes.txt", "d.tiff"})
            QVERIFY(writeFile(m_folder->filePath(QLatin1String(name)), pictureBytes(QSize(8, 8), Qt::black)));
        QVERIFY(m_panel->setFolder(m_folder->path()));
        QCOMPARE(listedFiles(), (QStringList{"a.png", "B.JPG", "c.gif", "d.tiff"}));
        auto *list = child<QListWidget>("filPicEdit");
        const QRect itemRect = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemRect.center());
        QVERIFY(!child<QLabel>("imgPreview")->isHidden());
        QVERIFY(!m_ui.callsOf(ScriptedUi::Kind::WaitCursor).isEmpty());
    }

    void failedCopyIsReported()
    {
        chooseAutomatic(2, QStringLiteral("0"));
        child<QLineEdit>("txtPicEditName(0)")->setText(QStringLiteral("missing-folder/Picture_"));
        std::unique_ptr<QMimeData> drag(fileDrag(sourceFile(QStringLiteral("x.png"), pictureBytes(QSize(5, 5), Qt::red))));
        QVERIFY(DropOn(dropBox(), *drag));
        QCOMPARE(m_ui.messages().size(), 1);
        QVERIFY(m_ui.messages()[0].text.startsWith(QStringLiteral("画像を保存できませんでした。")));
        QVERIFY(m_panel->isEnabled());
    }

    void pictureDataIsSavedAsPng()
    {
        chooseAutomatic(2, QStringLiteral("0"));
        QMimeData data;
        QImage image(24, 12, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        data.setImageData(image);
        QVERIFY(DropOn(dropBox(), data));
        const QImage saved(m_folder->filePath(QStringLiteral("Picture_000.png")));
        QCOMPARE(saved.size(), image.size());
        QCOMPARE(saved.pixelColor(3, 3), QColor(Qt::magenta));
    }

    // What a page's drag of a picture inside a link would carry without the picture: the
    // link's address and the picture's markup. Nothing to save.
    void aLinkAloneIsIgnored()
    {
        chooseAutomatic(2, QStringLiteral("0"));
        bool fetched = false;
        m_panel->setFetch([&](const QUrl &, const QString &, std::function<void(const QString &)>) { fetched = true; });
        QMimeData data;
        data.setUrls({QUrl(QStringLiteral("http://a.example/big.html"))});
        data.setHtml(QStringLiteral("<img src=\"http://a.example/thumb.png\">"));
        QVERIFY(!DropOn(dropBox(), data));
        QVERIFY(!m_panel->DropData(data));
        QVERIFY(!fetched);
        QVERIFY(QDir(m_folder->path()).entryList(QDir::Files).isEmpty());
    }

    // A real drag of an <img> out of a page: what the engine's drag carries, dropped on
    // the drop box, saves the picture's bytes.
    void dragOutOfAPageSavesThePicture()
    {
        HttpServer server;
        const QByteArray picture = pictureBytes(QSize(40, 30), QColor(200, 40, 40));
        server.addRoute(QStringLiteral("/cat.png"), picture, "image/png");
        server.addRoute(QStringLiteral("/page.html"),
                        "<html><body style='margin:0'><img src='cat.png' width='200' height='150' alt='cat'>"
                        "</body></html>");
        QVERIFY(server.listen());
        QWebEngineView view;
        QVERIFY(WebEngineTest::showActive(view));
        QVERIFY(WebEngineTest::load(view, server.url(QStringLiteral("/page.html"))));
        const std::unique_ptr<QMimeData> drag = DragOutOfPage(view.focusProxy(), QPoint(60, 50));
        QVERIFY2(drag, "the page started no drag");
        QVERIFY(drag->hasHtml());

        chooseAutomatic(2, QStringLiteral("0"));
        QVERIFY(DropOn(dropBox(), *drag));
        QCOMPARE(readFile(m_folder->filePath(QStringLiteral("Picture_000.png"))), picture);
    }

    // A drag that names a picture without carrying it (another program's page) is
    // fetched through the account's web profile.
    void aPictureNamedByItsAddressIsFetched()
    {
        HttpServer server;
        const QByteArray picture = pictureBytes(QSize(16, 32), QColor(10, 120, 30));
        server.addRoute(QStringLiteral("/img/dog.png"), picture, "image/png");
        QVERIFY(server.listen());
        QWebEngineProfile profile; // off the record
        m_panel->setFetch([&profile](const QUrl &address, const QString &folder,
                                     std::function<void(const QString &)> done) {
            DownloadQuietly(&profile, address, folder, ImageDrop::FileNameForAddress(address), std::move(done));
        });
        chooseAutomatic(2, QStringLiteral("5"));
        const QUrl address = server.url(QStringLiteral("/img/dog.png"));
        QMimeData data;
        data.setUrls({address});
        data.setHtml(QStringLiteral("<img src=\"%1\">").arg(address.toString()));
        QVERIFY(DropOn(dropBox(), data));
        const QString saved = m_folder->filePath(QStringLiteral("Picture_005.png"));
        QTRY_COMPARE_WITH_TIMEOUT(readFile(saved), picture, 20000);
        QCOMPARE(number()->text(), QStringLiteral("006"));
        QVERIFY(m_ui.callsOf(ScriptedUi::Kind::SaveFile).isEmpty());
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestImageSavePanel)
#include "tst_imagesavepanel.moc"
