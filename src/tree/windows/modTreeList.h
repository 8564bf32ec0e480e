#pragma once

#include <QString>
#include <QTreeWidgetItem>

class QTreeWidget;
class SiteStore;
struct TreeBuild;
struct TreeNode;

// Node keys live in column 0 under this role; the key is also the item's object-like name.
inline constexpr int NodeKeyRole = Qt::UserRole + 1;

// A node of a site tree or folder chooser. It keeps its text also in the lower-case form
// the site search compares, so that a search over many nodes lowers nothing.
class SiteTreeItem : public QTreeWidgetItem
{
public:
    static constexpr int ItemType = QTreeWidgetItem::UserType + 1;

    explicit SiteTreeItem(const QString &text);

    const QString &searchText() const { return m_searchText; }
    void setData(int column, int role, const QVariant &value) override;

private:
    QString m_searchText;
};

// Fills the tree with the user's folders and sites, repairing broken folder references
// in the store and warning once when it did.
void BuildSiteTree(QTreeWidget *tree, SiteStore &store);
// Fills the tree with the folder chooser: folders under "TOP".
void BuildFolderTree(QTreeWidget *tree, SiteStore &store);
// Shows the nodes of a build, all folders collapsed, its node selected.
void ShowTreeBuild(QTreeWidget *tree, const TreeBuild &build);

QString NodeKeyOf(const QTreeWidgetItem *item);
QTreeWidgetItem *FindNode(QTreeWidget *tree, const QString &key);

// Adds the node as the last child of node.parentKey, or at the end of the top level when
// that key is empty or not in the tree.
QTreeWidgetItem *AppendTreeNode(QTreeWidget *tree, const TreeNode &node);
// Selects the node with the key, opening the folders above it; false when there is none.
bool SelectNode(QTreeWidget *tree, const QString &key);
// Selects the node, opening the folders above it and scrolling it into view.
void SelectItem(QTreeWidget *tree, QTreeWidgetItem *item);
