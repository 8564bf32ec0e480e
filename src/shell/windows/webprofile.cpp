#include "shell/windows/webprofile.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

namespace {

void showDownloadProgress(QWebEngineDownloadRequest *download)
{
    auto *dialog = new QProgressDialog(
        QObject::tr("%1 をダウンロードしています...").arg(download->downloadFileName()),
        QObject::tr("キャンセル"), 0, 100);
    dialog->setWindowTitle(QObject::tr("ダウンロード"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinimumDuration(0);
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

QWebEngineProfile *CreateUserWebProfile(const QString &userId, QObject *parent)
{
    auto *profile = new QWebEngineProfile(QStringLiteral("vendrasel-") + userId, parent);
    const QString folder = UserPaths::userFolder(userId);
    MakePrivateFolder(folder + QStringLiteral("web"));
    profile->setPersistentStoragePath(folder + QStringLiteral("web"));
    profile->setCachePath(folder + QStringLiteral("web/cache"));
    profile->setPersistentCookiesPolicy(QWebEngineProfile::ForcePersistentCookies);
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile, &askWhereToSave);
    return profile;
}
