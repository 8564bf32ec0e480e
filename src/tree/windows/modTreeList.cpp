#include "tree/windows/modTreeList.h"

#include "app/uiservices.h"
#include "app/windows/imagelist.h"
#include "tree/sitesearch.h"
#include "tree/sitetree.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

constexpr int ClosedImageRole = Qt::UserRole + 2;
constexpr int OpenImageRole = Qt::UserRole + 3;

QTreeWidgetItem *makeItem(const TreeNode &node)
{
    auto *item = new SiteTreeItem(node.text);
    item->setData(0, NodeKeyRole, node.key);
    item->setData(0, ClosedImageRole, node.image);
    item->setData(0, OpenImageRole, node.expandedImage);
    item->setIcon(0, ImageList::icon(node.image));
    for (const TreeNode &child : node.children)
        item->addChild(makeItem(child));
    return item;
}

// Folders show the open picture while expanded.
void followExpansion(QTreeWidget *tree)
{
    if (tree->property("vendraselImages").toBool())
        return;
    tree->setProperty("vendraselImages", true);
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [](QTreeWidgetItem *item) {
        const QString open = item->data(0, OpenImageRole).toString();
        if (!open.isEmpty())
            item->setIcon(0, ImageList::icon(open));
    });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [](QTreeWidgetItem *item) {
        item->setIcon(0, ImageList::icon(item->data(0, ClosedImageRole).toString()));
    });
}

} // namespace

SiteTreeItem::SiteTreeItem(const QString &text) : QTreeWidgetItem(ItemType)
{
    setText(0, text); // here, not in the base constructor, so that setData below sees it
}

void SiteTreeItem::setData(int column, int role, const QVariant &value)
{
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
        LowerCaseInto(value.toString(), m_searchText);
    QTreeWidgetItem::setData(column, role, value);
}

void ShowTreeBuild(QTreeWidget *tree, const TreeBuild &build)
{
    followExpansion(tree);
    tree->clear();
    for (const TreeNode &root : build.roots)
        tree->addTopLevelItem(makeItem(root));
    tree->collapseAll();
    if (QTreeWidgetItem *selected = FindNode(tree, build.selectedKey))
        tree->setCurrentItem(selected);
}

void BuildSiteTree(QTreeWidget *tree, SiteStore &store)
{
    const TreeBuild build = BuildSiteTreeNodes(store);
    ShowTreeBuild(tree, build);
    if (build.repaired)
        ui().messageBox(SiteTreeRepairMessage(), SiteTreeRepairTitle(), UiServices::Icon::Warning);
}

void BuildFolderTree(QTreeWidget *tree, SiteStore &store)
{
    ShowTreeBuild(tree, BuildFolderTreeNodes(store));
}

QString NodeKeyOf(const QTreeWidgetItem *item)
{
    return item ? item->data(0, NodeKeyRole).toString() : QString();
}

QTreeWidgetItem *FindNode(QTreeWidget *tree, const QString &key)
{
    if (key.isEmpty())
        return nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (NodeKeyOf(*it) == key)
            return *it;
    return nullptr;
}

QTreeWidgetItem *AppendTreeNode(QTreeWidget *tree, const TreeNode &node)
{
    QTreeWidgetItem *item = makeItem(node);
    if (QTreeWidgetItem *parent = FindNode(tree, node.parentKey))
        parent->addChild(item);
    else
        tree->addTopLevelItem(item);
    return item;
}

bool SelectNode(QTreeWidget *tree, const QString &key)
{
    QTreeWidgetItem *item = FindNode(tree, key);
    if (!item)
        return false;
    SelectItem(tree, item);
    return true;
}

void SelectItem(QTreeWidget *tree, QTreeWidgetItem *item)
{
    for (QTreeWidgetItem *above = item->parent(); above; above = above->parent())
        above->setExpanded(true);
    tree->setCurrentItem(item);
    tree->scrollToItem(item);
}
