#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class ImportWriter;

// One node of the checked import tree: the favourites folder, or a bookmarks file.
struct ImportNode
{
    QString key;      // "G0" the root, "G<n>" a folder, "S<m>" a shortcut or bookmark
    QString text;     // what the tree shows
    QString siteName; // the name a site gets (shortcuts: the file name without ".url")
    QString path;     // favourites: the folder or file on disk
    QString url;      // bookmarks: the address (favourites read theirs from path)
    bool checked = false;
    QList<ImportNode> children;

    bool isFolder() const { return key.startsWith(QLatin1Char('G')); }
};

// $VENDRASEL_FAVORITES, else "Favorites" in the home folder; ends with "/".
QString FavoritesFolder();

// The favourites folder as a tree under "G0" ("Favorites"): sub-folders (depth first,
// before the files) and files, each by name; folders named "recycled" in any letter case,
// hidden entries and symbolic links are left out, and so is every folder that ends up
// without children. nullopt when nothing is left or the path is blank.
std::optional<ImportNode> LoadFavoritesTree(const QString &folder);

// The URL of section "InternetShortcut", key "URL" of a shortcut file, read in the
// Japanese code page; "" when there is none or the file is too large to be a shortcut.
QString ReadShortcutUrl(const QString &path);

// Ticked nodes, counting into ticked folders only.
int CountTicked(const ImportNode &node);

struct ImportTreeRules
{
    QString rootName;             // the dated folder that holds the import
    bool keepEmptyFolders = false; // a ticked folder without children is still created
};

// Writes the ticked nodes below the ticked root: folders get sort numbers 0, 1, … and
// sites their own 0, 1, …; a site without a URL is skipped. progress gets the number of
// nodes handled so far. False when the root is not ticked or a write failed.
bool ImportTickedTree(ImportWriter &writer, const ImportNode &root, const ImportTreeRules &rules,
                      const std::function<void(int)> &progress = {});

// "IEお気に入り(yyyy/mm/dd)" and "ブックマーク(yyyy/mm/dd)".
QString FavoritesRootName(const QDate &day);
QString BookmarksRootName(const QDate &day);
