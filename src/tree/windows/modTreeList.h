#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class SiteStore;
struct TreeNode;

// Node keys live in column 0 under this role; the key is also the item's object-like name.
inline constexpr int NodeKeyRole = Qt::UserRole + 1;

// Fills the tree with the user's folders and sites, repairing broken folder references
// in the store and warning once when it did.
void BuildSiteTree(QTreeWidget *tree, SiteStore &store);
// Fills the tree with the folder chooser: folders under "TOP".
void BuildFolderTree(QTreeWidget *tree, SiteStore &store);

QString NodeKeyOf(const QTreeWidgetItem *item);
QTreeWidgetItem *FindNode(QTreeWidget *tree, const QString &key);

// Adds the node as the last child of node.parentKey, or at the end of the top level when
// that key is empty or not in the tree.
QTreeWidgetItem *AppendTreeNode(QTreeWidget *tree, const TreeNode &node);
// Selects the node with the key, opening the folders above it; false when there is none.
bool SelectNode(QTreeWidget *tree, const QString &key);
// Selects the node, opening the folders above it and scrolling it into view.
void SelectItem(QTreeWidget *tree, QTreeWidgetItem *item);
