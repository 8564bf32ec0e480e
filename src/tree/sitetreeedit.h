#pragma once

#include "tree/sitetree.h"

#include <QString>
#include <QStringList>

#include <optional>

class SiteStore;

// Editing the site tree: every command writes the site store at once and says what the
// tree should show afterwards. The tree control only supplies the nodes involved.

// What a command needs to know of one node of the tree.
struct TreeNodeInfo
{
    QString key;
    QString text;
    QStringList ancestorKeys; // parent first; empty at the top level
    QString previousSiblingKey;
    QString nextSiblingKey;
    int childCount = 0;

    QString parentKey() const { return ancestorKeys.value(0); }
};

// The folder in which a new entry is created: the selected folder, the folder holding the
// selected site, or 0 (top level) when nothing is selected.
int TargetFolder(const std::optional<TreeNodeInfo> &selected);

// A new folder or site at the end of the target folder, its siblings renumbered 1, 2, …
// The name is trimmed; a blank name, like a failed write, creates nothing. The node comes
// back as the tree shows it until the next build.
std::optional<TreeNode> AddFolder(SiteStore &store, int target, const QString &name);
std::optional<TreeNode> AddSite(SiteStore &store, int target, const QString &name, const QString &address);

// The name a rename starts from: a folder's text without its "(count)".
QString EntryName(const TreeNodeInfo &node);
// Stores the trimmed name; false when it is blank or the record is missing.
bool RenameEntry(SiteStore &store, const QString &key, const QString &name);
// A node's text after a rename.
QString RenamedText(const TreeNodeInfo &node, const QString &name);

// The node to select once the node is gone: its previous sibling, else its next one,
// else its parent; empty for none.
QString SelectionAfterDelete(const TreeNodeInfo &node);
// Deletes a site, or a folder with every folder and site below it.
bool DeleteEntry(SiteStore &store, const QString &key);

enum class DropCheck {
    Ignore,            // nothing to move
    AskIntoOrBeside,   // a folder on a folder: into it, or beside it at its level
    Move,
};
DropCheck CheckDrop(const TreeNodeInfo &source, const std::optional<TreeNodeInfo> &target);

enum class MoveOutcome {
    Moved,
    DestinationIsSource, // the entry would go into itself
    Failed,
};

// Moves the source to the target's folder (or into the target folder when intoFolder and
// both are folders) and gives it the place right after the target; the entry then has to
// be selected by its key, the source's, once the tree is rebuilt.
MoveOutcome MoveEntry(SiteStore &store, const TreeNodeInfo &source, const TreeNodeInfo &target,
                      bool intoFolder);
