#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <functional>

class SiteStore;
struct TreeNode;

// A name that stays one entry inside its folder: "/" becomes "／", "?" "？" and "*" "0";
// NUL becomes "_", and "", "." and ".." become "_", "．" and "．．". Cut to fit the file
// system's name limit (leaving room for ".url") without splitting a character.
QString SafeFileName(const QString &name);

// "Vendrasel(yyyymmdd)".
QString DefaultExportFolderName(const QDate &day);

// The address as a shortcut file holds it: one line, in the Japanese code page. Line
// breaks and characters the code page lacks are percent-encoded.
QString ShortcutUrl(const QString &url);

// A new shortcut file: section "Default" key "BASEURL", then "InternetShortcut" "URL".
QByteArray ShortcutFileBytes(const QString &url);

struct FavoritesExportResult
{
    int written = 0; // shortcut files written
    int skipped = 0; // sites left out because their URL is blank
};

// Writes the tree below exportFolder (which is created when missing): a folder per
// folder node, named after its stored name, and a shortcut per site node with a URL,
// named after the site. Existing shortcuts are updated, nothing is deleted. Symbolic
// links are never followed. progress gets the number of nodes handled so far.
FavoritesExportResult ExportFavorites(SiteStore &store, const QList<TreeNode> &roots,
                                      const QString &exportFolder,
                                      const std::function<void(int)> &progress = {});

// Nodes of the tree at any depth.
int CountTreeNodes(const QList<TreeNode> &roots);
