#include "exchange/favoritesexport.h"

#include "app/codepage.h"
#include "app/inifile.h"
#include "store/sitestore.h"
#include "tree/nodekey.h"
#include "tree/sitetree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// Linux allows 255 bytes in a name; ".url" needs four of them.
constexpr int MaxNameBytes = 250;

QString clipToUtf8Bytes(const QString &text, int limit)
{
    if (text.toUtf8().size() <= limit)
        return text;
    QString clipped;
    int bytes = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype width = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const int size = int(text.mid(i, width).toUtf8().size());
        if (bytes + size > limit)
            break;
        clipped += text.mid(i, width);
        bytes += size;
        i += width;
    }
    return clipped;
}

bool isPlainFolder(QString path)
{
    // "F/" would look through a link named F.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

class FavoritesWriter
{
public:
    FavoritesWriter(SiteStore &store, const std::function<void(int)> &progress)
        : m_store(store), m_progress(progress)
    {
    }

    void writeNodes(const QList<TreeNode> &nodes, const QString &folder)
    {
        for (const TreeNode &node : nodes) {
            step();
            if (NodeKey::isUserFolder(node.key))
                writeFolder(node, folder);
            else if (NodeKey::isUserSite(node.key))
                writeSite(node, folder);
        }
    }

    FavoritesExportResult result;

private:
    void step()
    {
        ++m_done;
        if (m_progress)
            m_progress(m_done);
    }

    void writeFolder(const TreeNode &node, const QString &parent)
    {
        const std::optional<FolderRecord> record = m_store.folder(NodeKey::recordId(node.key));
        const QString path = parent + SafeFileName(record ? record->FolderName : node.text) + QLatin1Char('/');
        QDir().mkdir(path);
        // A folder that cannot be made, or is a link to elsewhere, gets nothing below it.
        if (isPlainFolder(path))
            writeNodes(node.children, path);
    }

    void writeSite(const TreeNode &node, const QString &folder)
    {
        const std::optional<SiteRecord> site = m_store.site(NodeKey::recordId(node.key));
        if (!site)
            return;
        if (site->SiteURL.trimmed().isEmpty()) {
            ++result.skipped;
            return;
        }
        if (writeShortcut(folder + SafeFileName(site->SiteName) + QStringLiteral(".url"), site->SiteURL))
            ++result.written;
    }

    static bool writeShortcut(const QString &path, const QString &url)
    {
        const QFileInfo info(path);
        if (info.isSymLink())
            return false;
        if (info.exists()) {
            if (!info.isFile())
                return false;
            WriteIniValue(QStringLiteral("Default"), QStringLiteral("BASEURL"), ShortcutUrl(url), path);
            WriteIniValue(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), ShortcutUrl(url), path);
            return true;
        }
        // NewOnly never follows a link that appears in the meantime.
        QFile file(path);
        const QByteArray bytes = ShortcutFileBytes(url);
        return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write(bytes) == bytes.size();
    }

    SiteStore &m_store;
    const std::function<void(int)> &m_progress;
    int m_done = 0;
};

} // namespace

QString SafeFileName(const QString &name)
{
    QString safe = name;
    safe.replace(QLatin1Char('/'), QStringLiteral("／"));
    safe.replace(QLatin1Char('?'), QStringLiteral("？"));
    safe.replace(QLatin1Char('*'), QStringLiteral("0"));
    safe.replace(QChar(0), QLatin1Char('_'));
    safe = clipToUtf8Bytes(safe, MaxNameBytes);
    if (safe.isEmpty())
        return QStringLiteral("_");
    if (safe == QLatin1String("."))
        return QStringLiteral("．");
    if (safe == QLatin1String(".."))
        return QStringLiteral("．．");
    return safe;
}

QString DefaultExportFolderName(const QDate &day)
{
    return QStringLiteral("Vendrasel(") + day.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(')');
}

QString ShortcutUrl(const QString &url)
{
    QString line;
    for (qsizetype i = 0; i < url.size(); ++i) {
        const QChar c = url[i];
        if (c.isHighSurrogate() && i + 1 < url.size() && url[i + 1].isLowSurrogate()) {
            line += QString::fromLatin1(QUrl::toPercentEncoding(url.mid(i, 2)));
            ++i;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F || CodePage::charCode(c) < 0) {
            line += QString::fromLatin1(QUrl::toPercentEncoding(QString(c)));
        } else {
            line += c;
        }
    }
    return line;
}

QByteArray ShortcutFileBytes(const QString &url)
{
    const QString value = ShortcutUrl(url);
    return CodePage::encodeLines({
        QStringLiteral("[Default]"),
        QStringLiteral("BASEURL=") + value,
        QStringLiteral("[InternetShortcut]"),
        QStringLiteral("URL=") + value,
    });
}

FavoritesExportResult ExportFavorites(SiteStore &store, const QList<TreeNode> &roots, const QString &exportFolder,
                                      const std::function<void(int)> &progress)
{
    FavoritesWriter writer(store, progress);
    const QString base = exportFolder.endsWith(QLatin1Char('/')) ? exportFolder : exportFolder + QLatin1Char('/');
    QDir().mkdir(base);
    if (isPlainFolder(base))
        writer.writeNodes(roots, base);
    return writer.result;
}

int CountTreeNodes(const QList<TreeNode> &roots)
{
    int count = 0;
    for (const TreeNode &node : roots)
        count += 1 + CountTreeNodes(node.children);
    return count;
}
