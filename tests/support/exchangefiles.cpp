#include "support/exchangefiles.h"

#include "store/sitestore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool ExchangeFiles::makeTree(const QString &root, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const bool holdsFile = entry.contains(QLatin1Char('=')) || entry.contains(QLatin1Char(':'));
        if (!holdsFile) {
            if (!QDir().mkpath(root + QLatin1Char('/') + entry))
                return false;
            continue;
        }
        const qsizetype shortcut = entry.indexOf(QLatin1Char('='));
        const qsizetype plain = entry.indexOf(QLatin1Char(':'));
        const bool isShortcut = shortcut >= 0 && (plain < 0 || shortcut < plain);
        const qsizetype cut = isShortcut ? shortcut : plain;
        const QString path = root + QLatin1Char('/') + entry.left(cut);
        const QString value = entry.mid(cut + 1);
        const QByteArray bytes = isShortcut
            ? "[InternetShortcut]\r\nURL=" + value.toUtf8() + "\r\n"
            : value.toUtf8();
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

QString ExchangeFiles::outline(SiteStore &store, int folderId)
{
    QStringList parts;
    for (const FolderRecord &f : store.foldersInFolder(folderId))
        parts << QStringLiteral("%1/%2{%3}").arg(f.FolderName).arg(f.Sort).arg(outline(store, f.FolderID));
    for (const SiteRecord &s : store.sitesInFolder(folderId))
        parts << QStringLiteral("%1/%2=%3").arg(s.SiteName).arg(s.Sort).arg(s.SiteURL);
    return parts.join(QLatin1Char(' '));
}

QString ExchangeFiles::fixture(const QString &name)
{
    return QStringLiteral(VENDRASEL_FIXTURES "/exchange/") + name;
}
