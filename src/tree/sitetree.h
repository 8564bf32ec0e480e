#pragma once

#include "store/sitestore.h"

#include <QList>
#include <QString>

// One node of the site tree or the folder chooser, with its children in display order.
struct TreeNode
{
    QString key;           // NodeKey: "UG<id>", "US<id>" or "UG0"
    QString text;          // folders: name + "(" + number of children + ")"
    QString image;         // "FClose" or "Site"
    QString expandedImage; // "FOpen" for folders and TOP, empty for sites
    QString parentKey;     // empty at the top level
    QList<TreeNode> children;

    bool isFolder() const { return !expandedImage.isEmpty(); }
};

// The outcome of a build: what a tree control shows, all folders collapsed.
struct TreeBuild
{
    QList<TreeNode> roots;
    QString selectedKey; // the first top-level node; empty for an empty tree
    bool repaired = false; // a broken folder reference was reset to the top level
};

// The warning shown once after a build that repaired the database.
inline QString SiteTreeRepairMessage()
{
    return QStringLiteral("お気に入りツリーを構築中にエラーが発生しました。\r\n"
                          "ツリー構造に矛盾が生じた個所はRootに表示されます。");
}
inline QString SiteTreeRepairTitle()
{
    return QStringLiteral("ツリー構造に矛盾がありました。");
}

// The site tree as flat lists, enough for a tree control to make its items in one pass:
// every folder, then every site, each under its parent, in query order, puts sub-folders
// before sites and siblings in order.
struct SiteTreePlan
{
    QList<TreeEntryRow> folders;  // QBUFolder order
    QList<TreeEntryRow> sites;    // QBUSite order
    QList<int> folderParent;      // index into folders; -1 at the top level
    QList<int> siteFolder;        // index into folders; -1 at the top level
    QList<int> childCount;        // per folder: direct sub-folders and sites
    bool repaired = false;

    QString folderText(int index) const; // name + "(" + number of children + ")"
    QString firstRootKey() const;        // empty for an empty tree
};

// Reads what the tree shows and places it; a folder whose parent is missing or lies
// inside it, and a site whose folder is missing, go to the top level and their
// reference is set to 0 in the store.
SiteTreePlan PlanSiteTree(SiteStore &store);

// The user's folders and sites (sub-folders before sites, each in stored-query order).
// A folder whose parent is missing or lies inside it, and a site whose folder is
// missing, are shown at the top level and their reference is set to 0 in the store.
TreeBuild BuildSiteTreeNodes(SiteStore &store);

// The folders alone under a "TOP" node (key "UG0"), which is selected. Nothing is
// repaired; a folder whose parent is missing or lies inside it is put under TOP.
TreeBuild BuildFolderTreeNodes(SiteStore &store);
