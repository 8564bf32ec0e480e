#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class SiteStore;
struct IdmDocument;

// "IDマネージャーからインポート": reads the XML file ID Manager exports and adds its
// folders and entries under one dated folder of the site book.
class frmInportIDM : public QDialog
{
    Q_OBJECT

public:
    // siteBookKey opens the user's site database (as SQLCipher takes it).
    explicit frmInportIDM(const QByteArray &siteBookKey, QWidget *parent = nullptr);
    ~frmInportIDM() override;

    // Shows the window modally; true when an import took place.
    bool GetInport();

    // "ファイル選択".
    void SelectFile();
    // "インポート開始".
    void ImportFile();
    // A dropped file goes into the path box when its name ends in ".xml".
    void AcceptDroppedPath(const QString &path);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool readableDocument(const IdmDocument &document);
    bool writeImport(const IdmDocument &document);

    std::unique_ptr<SiteStore> m_store;
    bool m_result = false;
    bool m_importing = false;

    QLabel *m_lblTejun = nullptr;
    QLineEdit *m_txtXML = nullptr;
    QPushButton *m_cmdFileSelect = nullptr;
    QPushButton *m_cmdInport = nullptr;
    QProgressBar *m_prgState = nullptr;
};
