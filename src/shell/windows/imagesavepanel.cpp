#include "shell/windows/imagesavepanel.h"

#include "app/uiservices.h"
#include "app/windows/twips.h"
#include "shell/imagedrop.h"
#include "shell/imagesavename.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

const QStringList PicturePatterns = {"*.jpg", "*.jpeg", "*.gif", "*.png", "*.bmp", "*.tif", "*.tiff"};

QLabel *namedLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The user's pictures folder when there is one, else the home folder.
QString startFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

} // namespace

ImageSavePanel::ImageSavePanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("fraLeftPicEdit"));
    createDropBox();
    createNameControls();
    createLocationLists();
    // The windows select three digits when they load; that choice runs as a user's would.
    m_cboPicEdit->setCurrentIndex(2);
    setFolder(startFolder());
}

ImageSavePanel::~ImageSavePanel() = default;

void ImageSavePanel::createDropBox()
{
    m_imgPicEdit = new QFrame(this);
    m_imgPicEdit->setObjectName(QStringLiteral("imgPicEdit"));
    m_imgPicEdit->setFrameShape(QFrame::StyledPanel);
    m_imgPicEdit->setFrameShadow(QFrame::Sunken);
    m_imgPicEdit->setAutoFillBackground(true);
    m_imgPicEdit->setBackgroundRole(QPalette::Base);
    m_imgPicEdit->setAcceptDrops(true);
    m_imgPicEdit->installEventFilter(this);
    m_lblDrop = namedLabel(QStringLiteral("lblFree(0)"), tr("画像をここにドロップ"), m_imgPicEdit);
    m_lblDrop->setAlignment(Qt::AlignCenter);
    m_lblDrop->setForegroundRole(QPalette::PlaceholderText);
    m_imgPreview = namedLabel(QStringLiteral("imgPreview"), QString(), m_imgPicEdit);
    m_imgPreview->setFrameShape(QFrame::Box);
    m_imgPreview->setScaledContents(true);
    m_imgPreview->hide();
    m_lblLinkNote = namedLabel(QStringLiteral("lblFree(3)"),
                               tr("画像にリンクが貼られている場合は保存できません。"), this);
    m_lblLinkNote->setWordWrap(true);
}

void ImageSavePanel::createNameControls()
{
    m_optManual = new QRadioButton(tr("保存先を手動指定"), this);
    m_optManual->setObjectName(QStringLiteral("optPicEdit(0)"));
    m_optManual->setChecked(true);
    m_optAutomatic = new QRadioButton(tr("保存名を自動作成"), this);
    m_optAutomatic->setObjectName(QStringLiteral("optPicEdit(1)"));
    m_lblBaseName = namedLabel(QStringLiteral("lblFree(1)"), tr("基準名"), this);
    m_txtBaseName = new QLineEdit(QStringLiteral("Picture_"), this);
    m_txtBaseName->setObjectName(QStringLiteral("txtPicEditName(0)"));
    m_lblBaseName->setBuddy(m_txtBaseName);
    m_txtNumber = new QLineEdit(QStringLiteral("00000"), this);
    m_txtNumber->setObjectName(QStringLiteral("txtPicEditName(1)"));
    m_txtNumber->setAlignment(Qt::AlignCenter);
    m_cmdIncrement = new QPushButton(QStringLiteral("+1"), this);
    m_cmdIncrement->setObjectName(QStringLiteral("cmdPicEditInc(0)"));
    m_cmdDecrement = new QPushButton(QStringLiteral("-1"), this);
    m_cmdDecrement->setObjectName(QStringLiteral("cmdPicEditInc(1)"));
    m_cboPicEdit = new QComboBox(this);
    m_cboPicEdit->setObjectName(QStringLiteral("cboPicEdit"));
    m_cboPicEdit->addItems({tr("1桁"), tr("2桁"), tr("3桁"), tr("4桁"), tr("5桁")});
    m_cboPicEdit->setCurrentIndex(-1);
    connect(m_cmdIncrement, &QPushButton::clicked, this, [this] { stepNumber(1); });
    connect(m_cmdDecrement, &QPushButton::clicked, this, [this] { stepNumber(-1); });
    connect(m_cboPicEdit, &QComboBox::currentIndexChanged, this, &ImageSavePanel::onDigitsChosen);
}

void ImageSavePanel::createLocationLists()
{
    m_lblLocation = namedLabel(QStringLiteral("lblFree(2)"), tr("保存場所"), this);
    m_drvPicEdit = new QComboBox(this);
    m_drvPicEdit->setObjectName(QStringLiteral("drvPicEdit"));
    fillDriveList();
    connect(m_drvPicEdit, &QComboBox::activated, this, &ImageSavePanel::onDriveChosen);

    m_folderModel = new QFileSystemModel(this);
    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirPicEdit = new QTreeView(this);
    m_dirPicEdit->setObjectName(QStringLiteral("dirPicEdit"));
    m_dirPicEdit->setModel(m_folderModel);
    m_dirPicEdit->setHeaderHidden(true);
    for (int column = 1; column < m_folderModel->columnCount(); ++column)
        m_dirPicEdit->hideColumn(column);
    // The model reads folders in the background; the chosen one comes into view once read.
    connect(m_folderModel, &QFileSystemModel::directoryLoaded, this, [this] {
        m_dirPicEdit->scrollTo(m_dirPicEdit->currentIndex());
    });
    connect(m_dirPicEdit->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { onFolderChosen(m_folderModel->filePath(current)); });

    m_filPicEdit = new QListWidget(this);
    m_filPicEdit->setObjectName(QStringLiteral("filPicEdit"));
    connect(m_filPicEdit, &QListWidget::itemClicked, this, &ImageSavePanel::onFileClicked);
}

// The mounted volumes stand for the drives.
void ImageSavePanel::fillDriveList()
{
    QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    std::sort(volumes.begin(), volumes.end(),
              [](const QStorageInfo &a, const QStorageInfo &b) { return a.rootPath() < b.rootPath(); });
    for (const QStorageInfo &volume : volumes) {
        if (!volume.isValid() || !volume.isReady() || m_drvPicEdit->findData(volume.rootPath()) >= 0)
            continue;
        const QString name = volume.name();
        const QString text = name.isEmpty() || name == volume.rootPath()
                                 ? volume.rootPath()
                                 : QStringLiteral("%1  [%2]").arg(volume.rootPath(), name);
        m_drvPicEdit->addItem(text, volume.rootPath());
    }
}

// ---- placement ----

void ImageSavePanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    arrange();
    m_dirPicEdit->scrollTo(m_dirPicEdit->currentIndex());
}

void ImageSavePanel::arrange()
{
    const int width = this->width();
    const int margin = TwipsToPixels(120);
    const int gap = TwipsToPixels(60);
    int y = gap;
    m_imgPicEdit->setGeometry(margin, y, qMax(0, width - 2 * margin), TwipsToPixels(1575));
    m_lblDrop->setGeometry(m_imgPicEdit->contentsRect());
    if (!m_imgPreview->isHidden())
        placePreview();
    y += m_imgPicEdit->height() + gap;

    const int noteWidth = qMax(0, width - TwipsToPixels(720));
    m_lblLinkNote->setGeometry(TwipsToPixels(360), y, noteWidth, m_lblLinkNote->heightForWidth(noteWidth));
    y += m_lblLinkNote->height() + gap;
    for (QRadioButton *option : {m_optManual, m_optAutomatic}) {
        option->setGeometry(margin, y, qMax(0, width - 2 * margin), option->sizeHint().height());
        y += option->height();
    }
    y = arrangeNameRows(y + gap, width);

    m_lblLocation->setGeometry(margin, y, qMax(0, width - 2 * margin), m_lblLocation->sizeHint().height());
    y += m_lblLocation->height();
    m_drvPicEdit->setGeometry(0, y, width, m_drvPicEdit->sizeHint().height());
    y += m_drvPicEdit->height();
    const int folderHeight = qMax(0, int(0.3 * (height() - y)));
    m_dirPicEdit->setGeometry(0, y, width, folderHeight);
    y += folderHeight;
    m_filPicEdit->setGeometry(0, y, width, qMax(0, height() - y));
}

// Base name on one row; number, steps and digits on the next. Returns the y below them.
int ImageSavePanel::arrangeNameRows(int y, int width)
{
    const int margin = TwipsToPixels(120);
    const int indent = TwipsToPixels(360);
    const int spacing = TwipsToPixels(45);
    const int rowHeight = m_txtBaseName->sizeHint().height();
    const int labelWidth = m_lblBaseName->sizeHint().width();
    m_lblBaseName->setGeometry(indent, y, labelWidth, rowHeight);
    const int nameLeft = indent + labelWidth + spacing;
    m_txtBaseName->setGeometry(nameLeft, y, qMax(0, width - margin - nameLeft), rowHeight);
    y += rowHeight + spacing;

    const int numberWidth = m_txtNumber->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12;
    const int stepWidth = m_cmdIncrement->fontMetrics().horizontalAdvance(QStringLiteral("+1")) + 18;
    int x = indent;
    m_txtNumber->setGeometry(x, y, numberWidth, rowHeight);
    x += numberWidth + spacing;
    for (QPushButton *step : {m_cmdIncrement, m_cmdDecrement}) {
        step->setGeometry(x, y, stepWidth, rowHeight);
        x += stepWidth + spacing;
    }
    // A narrow pane puts the digit choice on a row of its own.
    const int digitsWidth = m_cboPicEdit->sizeHint().width();
    if (x + digitsWidth > width - margin) {
        x = indent;
        y += rowHeight + spacing;
    }
    m_cboPicEdit->setGeometry(x, y, digitsWidth, rowHeight);
    return y + rowHeight + spacing;
}

// ---- drops and saving ----

bool ImageSavePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_imgPicEdit)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        const auto source = ImageDrop::Classify(*drag->mimeData());
        const bool offered = source.kind != ImageDrop::Source::Kind::None
                             && (source.kind != ImageDrop::Source::Kind::Address || m_fetch);
        if (offered)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        if (DropData(*drop->mimeData()))
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

bool ImageSavePanel::DropData(const QMimeData &data)
{
    const ImageDrop::Source source = ImageDrop::Classify(data);
    switch (source.kind) {
    case ImageDrop::Source::Kind::LocalFile:
        saveDroppedFile(source.path);
        return true;
    case ImageDrop::Source::Kind::ImageData:
        saveDroppedImageData(data);
        return true;
    case ImageDrop::Source::Kind::Address:
        if (!m_fetch)
            return false;
        fetchAndSave(source.address);
        return true;
    case ImageDrop::Source::Kind::None:
        break;
    }
    return false;
}

void ImageSavePanel::saveDroppedImageData(const QMimeData &data)
{
    const QImage image = qvariant_cast<QImage>(data.imageData());
    const QString folder = scratchFolder();
    if (image.isNull() || folder.isEmpty())
        return;
    const QString path = QDir(folder).filePath(QStringLiteral("image.png"));
    if (image.save(path, "PNG"))
        saveDroppedFile(path);
}

void ImageSavePanel::fetchAndSave(const QUrl &address)
{
    const QString scratch = scratchFolder();
    if (scratch.isEmpty())
        return;
    // One folder a fetch, so that two pictures of the same name never meet.
    QTemporaryDir probe(QDir(scratch).filePath(QStringLiteral("fetch-XXXXXX")));
    probe.setAutoRemove(false);
    if (!probe.isValid())
        return;
    QPointer<ImageSavePanel> self(this);
    m_fetch(address, probe.path(), [self](const QString &path) {
        if (self && !path.isEmpty())
            self->saveDroppedFile(path);
    });
}

void ImageSavePanel::saveDroppedFile(const QString &path)
{
    const QString source = path.trimmed();
    const QString target = chooseTarget(source);
    if (target.isEmpty())
        return;
    if (!copyPicture(source, target)) {
        ui().messageBox(tr("画像を保存できませんでした。") + QStringLiteral("\r\n") + target, tr("画像保存"),
                        UiServices::Icon::Warning);
        return;
    }
    if (m_optAutomatic->isChecked() || QFileInfo(target).absolutePath() == QFileInfo(m_folder).absoluteFilePath())
        refreshFileList();
    PreviewFile(target);
    emit imageSaved(target);
}

QString ImageSavePanel::chooseTarget(const QString &source)
{
    const QString extension = ImageSaveName::ImageExtension(source);
    if (m_optManual->isChecked()) {
        const QString chosen = ui().saveFileName(tr("名前を付けて保存"), ImageSaveName::DialogFilter(extension),
                                                 QDir(m_folder).filePath(QFileInfo(source).fileName()));
        return ImageSaveName::WithDefaultExtension(chosen, extension);
    }
    const ImageSaveName::AutomaticTarget target = ImageSaveName::AutomaticName(
        m_folder, m_txtBaseName->text(), m_txtNumber->text(), digitChoice(), extension,
        [](const QString &path) { return QFileInfo::exists(path); });
    m_txtNumber->setText(target.numberText);
    return target.path;
}

// Written whole and renamed into place, so a failed copy never leaves half a picture.
bool ImageSavePanel::copyPicture(const QString &source, const QString &target)
{
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (out.write(bytes) != bytes.size())
        return false;
    return out.commit();
}

QString ImageSavePanel::scratchFolder()
{
    if (!m_scratch)
        m_scratch = std::make_unique<QTemporaryDir>();
    return m_scratch->isValid() ? m_scratch->path() : QString();
}

// ---- preview ----

void ImageSavePanel::PreviewFile(const QString &path)
{
    m_imgPreview->hide();
    QImageReader reader(path);
    reader.setAutoTransform(true);
    m_previewImage = reader.read();
    if (m_previewImage.isNull())
        return;
    placePreview();
    m_imgPreview->show();
}

void ImageSavePanel::placePreview()
{
    const QRect rect = ImageSaveName::PreviewRect(m_imgPicEdit->contentsRect(), m_previewImage.size());
    m_imgPreview->setPixmap(QPixmap::fromImage(m_previewImage.scaled(
        rect.size() * devicePixelRatioF(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_imgPreview->setGeometry(rect);
}

// ---- number and digits ----

int ImageSavePanel::digitChoice() const
{
    return m_cboPicEdit->currentIndex();
}

void ImageSavePanel::stepNumber(int delta)
{
    if (digitChoice() < 0)
        return;
    m_txtNumber->setText(ImageSaveName::StepNumber(m_txtNumber->text(), delta, digitChoice()));
}

void ImageSavePanel::onDigitsChosen(int choice)
{
    if (choice >= 0)
        m_txtNumber->setText(ImageSaveName::RewriteForDigits(m_txtNumber->text(), choice));
}

// ---- save location ----

bool ImageSavePanel::setFolder(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir() || !info.isReadable())
        return false;
    const QString folder = info.absoluteFilePath();
    const QString root = QStorageInfo(folder).rootPath();
    int drive = m_drvPicEdit->findData(root);
    if (drive < 0) {
        m_drvPicEdit->addItem(root, root);
        drive = m_drvPicEdit->count() - 1;
    }
    m_drvPicEdit->setCurrentIndex(drive);
    m_folderModel->setRootPath(root);
    m_dirPicEdit->setRootIndex(m_folderModel->index(root));
    m_folder = folder;
    const QModelIndex current = m_folderModel->index(folder);
    {
        const QSignalBlocker quiet(m_dirPicEdit->selectionModel());
        m_dirPicEdit->setCurrentIndex(current);
    }
    if (current.isValid() && folder != root) {
        m_dirPicEdit->expand(current);
        m_dirPicEdit->scrollTo(current);
    }
    refreshFileList();
    return true;
}

// A drive without a medium, or one we may not read, puts the list back.
void ImageSavePanel::onDriveChosen(int index)
{
    const QString root = m_drvPicEdit->itemData(index).toString();
    if (root == QStorageInfo(m_folder).rootPath())
        return;
    if (!setFolder(root))
        m_drvPicEdit->setCurrentIndex(m_drvPicEdit->findData(QStorageInfo(m_folder).rootPath()));
}

void ImageSavePanel::onFolderChosen(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isDir())
        return;
    m_folder = QFileInfo(path).absoluteFilePath();
    refreshFileList();
}

void ImageSavePanel::refreshFileList()
{
    m_filPicEdit->clear();
    QDir folder(m_folder);
    folder.setNameFilters(PicturePatterns);
    folder.setFilter(QDir::Files | QDir::Readable);
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    m_filPicEdit->addItems(folder.entryList());
}

void ImageSavePanel::onFileClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    WaitCursor wait;
    PreviewFile(QDir(m_folder).filePath(item->text()));
}
