#include "shell/windows/webprofile.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "app/userdata.h"
#include "shell/windows/dataserverpages.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace {

// Marks the pages whose downloads the program makes for itself.
const char QuietDownloadProperty[] = "vendraselQuietDownload";

bool isQuiet(const QWebEngineDownloadRequest *download)
{
    const QWebEnginePage *page = download->page();
    return page && page->property(QuietDownloadProperty).toBool();
}

void showDownloadProgress(QWebEngineDownloadRequest *download)
{
    QProgressDialog *dialog = NewDownloadDialog(download->downloadFileName());
    QObject::connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, dialog, [=] {
        const qint64 total = download->totalBytes();
        if (total > 0)
            dialog->setValue(int(download->receivedBytes() * 100 / total));
        else
            dialog->setRange(0, 0); // size unknown: busy indicator
    });
    QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, dialog, &QWidget::close);
    QObject::connect(dialog, &QProgressDialog::canceled, download, &QWebEngineDownloadRequest::cancel);
}

void askWhereToSave(QWebEngineDownloadRequest *download)
{
    if (isQuiet(download))
        return;
    const QString suggested = QDir(download->downloadDirectory()).filePath(download->downloadFileName());
    const QString path = ui().saveFileName(QObject::tr("名前を付けて保存"), QString(), suggested);
    if (path.isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo target(path);
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    download->accept();
    showDownloadProgress(download);
}

} // namespace

QProgressDialog *NewDownloadDialog(const QString &fileName)
{
    auto *dialog = new QProgressDialog;
    // The file name is the server's to choose: shown as text, never as markup.
    auto *label = new QLabel(QObject::tr("%1 をダウンロードしています...").arg(fileName));
    label->setTextFormat(Qt::PlainText);
    dialog->setLabel(label);
    dialog->setCancelButtonText(QObject::tr("キャンセル"));
    dialog->setRange(0, 100);
    dialog->setWindowTitle(QObject::tr("ダウンロード"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumDuration(0);
    return dialog;
}

QWebEngineProfile *CreateUserWebProfile(const QString &userId, QObject *parent)
{
    auto *profile = new QWebEngineProfile(WebProfileStorageName(userId), parent);
    const QString folder = UserPaths::userFolder(userId);
    MakePrivateFolder(folder + QStringLiteral("web"));
    profile->setPersistentStoragePath(folder + QStringLiteral("web"));
    profile->setCachePath(folder + QStringLiteral("web/cache"));
    profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile, &askWhereToSave);
    ServeOwnDataServerPages(profile);
    return profile;
}

void DownloadQuietly(QWebEngineProfile *profile, const QUrl &address, const QString &folder,
                     const QString &fileName, std::function<void(const QString &path)> done, int timeoutMs)
{
    if (!profile) {
        done(QString());
        return;
    }
    auto *page = new QWebEnginePage(profile, profile);
    page->setProperty(QuietDownloadProperty, true);
    // Answers once, whichever comes first: the download's end or the time-out.
    auto finish = [page, done = std::move(done), answered = std::make_shared<bool>(false)](const QString &path) {
        if (*answered)
            return;
        *answered = true;
        page->deleteLater();
        done(path);
    };
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, page,
                     [page, folder, fileName, finish](QWebEngineDownloadRequest *download) {
        if (download->page() != page)
            return;
        download->setDownloadDirectory(folder);
        download->setDownloadFileName(fileName);
        QObject::connect(download, &QWebEngineDownloadRequest::isFinishedChanged, page, [download, finish] {
            const bool ok = download->state() == QWebEngineDownloadRequest::DownloadCompleted;
            finish(ok ? QDir(download->downloadDirectory()).filePath(download->downloadFileName()) : QString());
        });
        download->accept();
    });
    QTimer::singleShot(timeoutMs, page, [finish] { finish(QString()); });
    page->download(address, fileName);
}
