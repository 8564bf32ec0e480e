#pragma once

#include <QFrame>
#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMimeData;
class QPushButton;
class QRadioButton;
class QTemporaryDir;
class QTreeView;
class QUrl;

// The image save panel: a picture dropped on its drop box is copied into the folder
// chosen in the panel, under a name asked for in a save dialog or made of a base name
// and a running number, and previewed. The main window's left pane and the simple mode
// window show the same panel; each only places it.
class ImageSavePanel : public QFrame
{
    Q_OBJECT

public:
    // Fetches the picture at an address into a file in the folder and calls `done` with
    // its path, or with "" when that fails. Drags that name a picture without carrying
    // it need one; without a fetcher they are ignored.
    using Fetch = std::function<void(const QUrl &address, const QString &folder,
                                     std::function<void(const QString &path)> done)>;

    explicit ImageSavePanel(QWidget *parent = nullptr);
    ~ImageSavePanel() override;

    void setFetch(Fetch fetch) { m_fetch = std::move(fetch); }

    // What a drop on the drop box does; false when the data offers no picture.
    bool DropData(const QMimeData &data);
    // Shows the picture file in the drop box, at its aspect ratio.
    void PreviewFile(const QString &path);

    QString folder() const { return m_folder; }
    // Moves the drive, folder and file lists to the folder; false when it cannot be read.
    bool setFolder(const QString &path);

signals:
    // A picture was written to `path`.
    void imageSaved(const QString &path);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createDropBox();
    void createNameControls();
    void createLocationLists();
    void fillDriveList();
    void arrange();
    int arrangeNameRows(int y, int width);

    void saveDroppedFile(const QString &path);
    void saveDroppedImageData(const QMimeData &data);
    void fetchAndSave(const QUrl &address);
    QString chooseTarget(const QString &source);
    bool copyPicture(const QString &source, const QString &target);
    QString scratchFolder();
    void placePreview();

    int digitChoice() const;
    void stepNumber(int delta);
    void onDigitsChosen(int choice);
    void onDriveChosen(int index);
    void onFolderChosen(const QString &path);
    void refreshFileList();
    void onFileClicked(QListWidgetItem *item);

    Fetch m_fetch;
    QString m_folder;
    std::unique_ptr<QTemporaryDir> m_scratch;
    QImage m_previewImage;

    QFrame *m_imgPicEdit = nullptr;
    QLabel *m_imgPreview = nullptr;
    QLabel *m_lblDrop = nullptr;
    QLabel *m_lblLinkNote = nullptr;
    QRadioButton *m_optManual = nullptr;
    QRadioButton *m_optAutomatic = nullptr;
    QLabel *m_lblBaseName = nullptr;
    QLineEdit *m_txtBaseName = nullptr;
    QLineEdit *m_txtNumber = nullptr;
    QPushButton *m_cmdIncrement = nullptr;
    QPushButton *m_cmdDecrement = nullptr;
    QComboBox *m_cboPicEdit = nullptr;
    QLabel *m_lblLocation = nullptr;
    QComboBox *m_drvPicEdit = nullptr;
    QTreeView *m_dirPicEdit = nullptr;
    QFileSystemModel *m_folderModel = nullptr;
    QListWidget *m_filPicEdit = nullptr;
};
