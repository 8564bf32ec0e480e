#include "exchange/importtree.h"

#include "app/inifile.h"
#include "exchange/importwriter.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// Internet shortcuts are a few hundred bytes; anything much larger is something else.
constexpr qint64 MaxShortcutBytes = 64 * 1024;
// The profile reader's buffer for the URL.
constexpr int UrlReadSize = 1024;

QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// Linux lists a folder in no order: by name, letter case first ignored, then kept.
QFileInfoList sortedEntries(const QString &path, QDir::Filters filters)
{
    QFileInfoList entries = QDir(path).entryInfoList(filters | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                     QDir::NoSort);
    std::sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        const int folded = a.fileName().compare(b.fileName(), Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a.fileName() < b.fileName();
    });
    return entries;
}

struct Walk
{
    int folderCounter = 1;
    int fileCounter = 0;

    void addFolder(ImportNode &parent)
    {
        for (const QFileInfo &sub : sortedEntries(parent.path, QDir::Dirs)) {
            if (sub.fileName().toLower() == QLatin1String("recycled"))
                continue;
            ImportNode folder;
            folder.key = QStringLiteral("G") + QString::number(folderCounter++);
            folder.text = sub.fileName();
            folder.path = withSlash(sub.filePath());
            addFolder(folder);
            parent.children.append(std::move(folder));
        }
        for (const QFileInfo &file : sortedEntries(parent.path, QDir::Files)) {
            ImportNode shortcut;
            shortcut.key = QStringLiteral("S") + QString::number(fileCounter++);
            shortcut.text = file.fileName();
            shortcut.siteName = QString(file.fileName()).remove(QStringLiteral(".url"));
            shortcut.path = file.filePath();
            parent.children.append(std::move(shortcut));
        }
    }
};

// Removes folders left without children, deepest first.
void pruneEmptyFolders(ImportNode &node)
{
    for (ImportNode &child : node.children)
        if (child.isFolder())
            pruneEmptyFolders(child);
    node.children.removeIf([](const ImportNode &child) { return child.isFolder() && child.children.isEmpty(); });
}

struct TreeImport
{
    ImportWriter &writer;
    const ImportTreeRules &rules;
    const std::function<void(int)> &progress;
    int done = 0;
    int folderSort = 0;
    int siteSort = 0;

    void step()
    {
        ++done;
        if (progress)
            progress(done);
    }

    void importNode(const ImportNode &node, int parentId, bool isRoot)
    {
        if (!node.checked || writer.failed())
            return;
        step();
        if (node.isFolder())
            importFolder(node, parentId, isRoot);
        else
            importSite(node, parentId);
    }

    void importFolder(const ImportNode &node, int parentId, bool isRoot)
    {
        if (node.children.isEmpty() && !rules.keepEmptyFolders)
            return;
        const int id = writer.addFolder(isRoot ? rules.rootName : node.text, parentId, folderSort++);
        if (id == 0)
            return;
        for (const ImportNode &child : node.children)
            importNode(child, id, false);
    }

    void importSite(const ImportNode &node, int folderId)
    {
        const QString url = node.path.isEmpty() ? node.url : ReadShortcutUrl(node.path);
        if (url.isEmpty())
            return;
        SiteRecord site;
        site.Type = 1;
        site.SiteName = StoredText(node.siteName);
        site.FolderID = folderId;
        site.SiteURL = url;
        for (QString *field : {&site.UserID, &site.Password, &site.Email, &site.Other1, &site.Other2,
                               &site.Other3, &site.Comment, &site.AutoInput})
            *field = QStringLiteral("");
        site.Sort = siteSort++;
        site.Flg = true;
        writer.addSite(site);
    }
};

} // namespace

QString FavoritesFolder()
{
    const QString configured = qEnvironmentVariable("VENDRASEL_FAVORITES");
    if (!configured.trimmed().isEmpty())
        return withSlash(configured);
    return withSlash(QDir::homePath() + QStringLiteral("/Favorites"));
}

std::optional<ImportNode> LoadFavoritesTree(const QString &folder)
{
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        return std::nullopt;
    ImportNode root;
    root.key = QStringLiteral("G0");
    root.text = QStringLiteral("Favorites");
    root.path = withSlash(folder);
    Walk walk;
    walk.addFolder(root);
    pruneEmptyFolders(root);
    if (root.children.isEmpty())
        return std::nullopt;
    return root;
}

QString ReadShortcutUrl(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxShortcutBytes)
        return QString();
    return ReadIniValue(QStringLiteral("InternetShortcut"), QStringLiteral("URL"), UrlReadSize, path);
}

int CountTicked(const ImportNode &node)
{
    if (!node.checked)
        return 0;
    int count = 1;
    for (const ImportNode &child : node.children)
        count += CountTicked(child);
    return count;
}

bool ImportTickedTree(ImportWriter &writer, const ImportNode &root, const ImportTreeRules &rules,
                      const std::function<void(int)> &progress)
{
    if (!root.checked)
        return false;
    TreeImport run{writer, rules, progress};
    run.importNode(root, 0, true);
    return !writer.failed();
}

QString FavoritesRootName(const QDate &day)
{
    return QStringLiteral("IEお気に入り(") + day.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(')');
}

QString BookmarksRootName(const QDate &day)
{
    return QStringLiteral("ブックマーク(") + day.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(')');
}
