#include "tree/windows/modTreeList.h"

#include "app/uiservices.h"
#include "app/windows/imagelist.h"
#include "tree/nodekey.h"
#include "tree/sitesearch.h"
#include "tree/sitetree.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The three pictures of a tree, looked up once per build rather than once per node.
struct TreeIcons
{
    QIcon folderClosed = ImageList::icon(TreeImage::folderClosed());
    QIcon folderOpen = ImageList::icon(TreeImage::folderOpen());
    QIcon site = ImageList::icon(TreeImage::site());

    const QIcon &closed(const TreeNode &node) const { return node.isFolder() ? folderClosed : site; }
};

// A user folder or site key is kept as one number (ID * 2, plus 1 for a site) rather
// than as a text, which spares a text per node in large trees; other keys stay texts.
QVariant keyData(bool site, int id)
{
    return QVariant::fromValue(qint64(id) * 2 + (site ? 1 : 0));
}

QVariant keyData(const QString &key)
{
    const int id = NodeKey::recordId(key);
    const bool site = NodeKey::isUserSite(key);
    if (id >= 0 && (site || NodeKey::isUserFolder(key)) && key == (site ? NodeKey::site(id) : NodeKey::folder(id)))
        return keyData(site, id);
    return key;
}

QString keyText(const QVariant &data)
{
    if (data.typeId() != QMetaType::LongLong)
        return data.toString();
    const qint64 code = data.toLongLong();
    const int id = int(code / 2);
    return code % 2 ? NodeKey::site(id) : NodeKey::folder(id);
}

bool sameKey(const QVariant &a, const QVariant &b)
{
    if (a.typeId() != b.typeId())
        return false;
    return a.typeId() == QMetaType::LongLong ? a.toLongLong() == b.toLongLong() : a.toString() == b.toString();
}

QTreeWidgetItem *makeItem(const TreeNode &node, const TreeIcons &icons)
{
    auto *item = new SiteTreeItem(node.text);
    item->setData(0, NodeKeyRole, keyData(node.key));
    item->setIcon(0, icons.closed(node));
    if (!node.children.isEmpty()) {
        QList<QTreeWidgetItem *> children;
        children.reserve(node.children.size());
        for (const TreeNode &child : node.children)
            children.append(makeItem(child, icons));
        item->addChildren(children);
    }
    return item;
}

// Folders show the open picture while expanded; the node key tells folders from sites.
void followExpansion(QTreeWidget *tree)
{
    if (tree->property("vendraselImages").toBool())
        return;
    tree->setProperty("vendraselImages", true);
    QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [](QTreeWidgetItem *item) {
        if (NodeKey::isFolder(NodeKeyOf(item)))
            item->setIcon(0, ImageList::icon(TreeImage::folderOpen()));
    });
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [](QTreeWidgetItem *item) {
        if (NodeKey::isFolder(NodeKeyOf(item)))
            item->setIcon(0, ImageList::icon(TreeImage::folderClosed()));
    });
}

QTreeWidgetItem *makeItem(const QVariant &key, const QString &text, const QIcon &icon)
{
    auto *item = new SiteTreeItem(text);
    item->setData(0, NodeKeyRole, key);
    item->setIcon(0, icon);
    return item;
}

// Every folder, then every site, each appended under its parent: the plan's order gives
// sub-folders before sites and siblings in query order.
void fillPlan(QTreeWidget *tree, const SiteTreePlan &plan)
{
    followExpansion(tree);
    tree->clear();
    const TreeIcons icons;
    QList<QTreeWidgetItem *> folders(plan.folders.size());
    QList<QTreeWidgetItem *> roots;
    const auto place = [&](QTreeWidgetItem *item, int parent) {
        if (parent < 0)
            roots.append(item);
        else
            folders[parent]->addChild(item);
    };
    for (int i = 0; i < plan.folders.size(); ++i)
        folders[i] = makeItem(keyData(false, plan.folders[i].id), plan.folderText(i), icons.folderClosed);
    for (int i = 0; i < plan.folders.size(); ++i)
        place(folders[i], plan.folderParent[i]);
    for (int j = 0; j < plan.sites.size(); ++j)
        place(makeItem(keyData(true, plan.sites[j].id), plan.sites[j].name, icons.site), plan.siteFolder[j]);
    tree->addTopLevelItems(roots);
    tree->collapseAll();
    if (!roots.isEmpty())
        tree->setCurrentItem(roots.first());
}

} // namespace

SiteTreeItem::SiteTreeItem(const QString &text) : QTreeWidgetItem(ItemType)
{
    setText(0, text); // here, not in the base constructor, so that setData below sees it
}

void SiteTreeItem::setData(int column, int role, const QVariant &value)
{
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
        m_searchText = LowerCased(value.toString());
    QTreeWidgetItem::setData(column, role, value);
}

void ShowTreeBuild(QTreeWidget *tree, const TreeBuild &build)
{
    followExpansion(tree);
    tree->clear();
    const TreeIcons icons;
    QList<QTreeWidgetItem *> roots;
    roots.reserve(build.roots.size());
    for (const TreeNode &root : build.roots)
        roots.append(makeItem(root, icons));
    tree->addTopLevelItems(roots);
    tree->collapseAll();
    if (QTreeWidgetItem *selected = FindNode(tree, build.selectedKey))
        tree->setCurrentItem(selected);
}

void BuildSiteTree(QTreeWidget *tree, SiteStore &store)
{
    const SiteTreePlan plan = PlanSiteTree(store);
    fillPlan(tree, plan);
    if (plan.repaired)
        ui().messageBox(SiteTreeRepairMessage(), SiteTreeRepairTitle(), UiServices::Icon::Warning);
}

void BuildFolderTree(QTreeWidget *tree, SiteStore &store)
{
    ShowTreeBuild(tree, BuildFolderTreeNodes(store));
}

QString NodeKeyOf(const QTreeWidgetItem *item)
{
    return item ? keyText(item->data(0, NodeKeyRole)) : QString();
}

QTreeWidgetItem *FindNode(QTreeWidget *tree, const QString &key)
{
    if (key.isEmpty())
        return nullptr;
    const QVariant wanted = keyData(key);
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (sameKey((*it)->data(0, NodeKeyRole), wanted))
            return *it;
    return nullptr;
}

QTreeWidgetItem *AppendTreeNode(QTreeWidget *tree, const TreeNode &node)
{
    QTreeWidgetItem *item = makeItem(node, TreeIcons());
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
