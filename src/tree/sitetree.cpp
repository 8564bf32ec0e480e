#include "tree/sitetree.h"

#include "store/sitestore.h"
#include "tree/nodekey.h"

#include <QHash>

namespace {

// Nodes by index while the tree takes shape; re-parenting behaves like the tree
// control's: it fails on a missing parent or one that would make a cycle.
class Forest
{
public:
    // Appends a node as the last child of parent, or at the top level.
    int add(TreeNode node, int parent = -1)
    {
        const int index = int(m_items.size());
        m_byKey.insert(node.key, index);
        m_items.append({ std::move(node), parent, {} });
        (parent < 0 ? m_roots : m_items[parent].children).append(index);
        return index;
    }

    int find(const QString &key) const { return m_byKey.value(key, -1); }

    // Makes item the first child of parent; false when that would put it inside itself.
    bool moveToFront(int item, int parent)
    {
        if (parent < 0 || lies(parent, item))
            return false;
        detach(item);
        m_items[item].parent = parent;
        m_items[parent].children.prepend(item);
        return true;
    }

    void appendChildCounts()
    {
        for (Item &item : m_items) {
            if (item.node.isFolder() && item.node.key != NodeKey::top())
                item.node.text += QLatin1Char('(') + QString::number(item.children.size()) + QLatin1Char(')');
        }
    }

    TreeBuild result() const
    {
        TreeBuild build;
        for (int root : m_roots)
            build.roots.append(nodeAt(root, QString()));
        if (!build.roots.isEmpty())
            build.selectedKey = build.roots.first().key;
        return build;
    }

private:
    struct Item
    {
        TreeNode node;
        int parent;
        QList<int> children;
    };

    // True when item is ancestor or ancestor's descendant.
    bool lies(int item, int ancestor) const
    {
        for (int at = item; at >= 0; at = m_items[at].parent) {
            if (at == ancestor)
                return true;
        }
        return false;
    }

    void detach(int item)
    {
        const int parent = m_items[item].parent;
        if (parent < 0)
            m_roots.removeOne(item);
        else
            m_items[parent].children.removeOne(item);
    }

    TreeNode nodeAt(int index, const QString &parentKey) const
    {
        TreeNode node = m_items[index].node;
        node.parentKey = parentKey;
        for (int child : m_items[index].children)
            node.children.append(nodeAt(child, node.key));
        return node;
    }

    QList<Item> m_items;
    QList<int> m_roots;
    QHash<QString, int> m_byKey;
};

TreeNode folderNode(const QString &key, const QString &text)
{
    return { key, text, TreeImage::folderClosed(), TreeImage::folderOpen(), {}, {} };
}

TreeNode siteNode(const SiteRecord &site)
{
    return { NodeKey::site(site.SiteID), site.SiteName, TreeImage::site(), {}, {}, {} };
}

QList<int> addFolders(Forest &forest, const QList<FolderRecord> &folders)
{
    QList<int> indexes;
    for (const FolderRecord &folder : folders)
        indexes.append(forest.add(folderNode(NodeKey::folder(folder.FolderID), folder.FolderName)));
    return indexes;
}

} // namespace

TreeBuild BuildSiteTreeNodes(SiteStore &store)
{
    const QList<FolderRecord> folders = store.userFolders();
    const QList<SiteRecord> sites = store.userSites();
    Forest forest;
    bool repaired = false;

    const QList<int> folderNodes = addFolders(forest, folders);
    // Last to first, each as the first child, keeps siblings in query order and cuts a
    // cycle at the folder that comes first in query order.
    for (qsizetype i = folders.size() - 1; i >= 0; --i) {
        const FolderRecord &folder = folders[i];
        if (folder.Parent == 0)
            continue;
        if (!forest.moveToFront(folderNodes[i], forest.find(NodeKey::folder(folder.Parent)))) {
            store.setFolderParent(folder.FolderID, 0);
            repaired = true;
        }
    }

    for (const SiteRecord &site : sites) {
        const int folder = site.FolderID == 0 ? -1 : forest.find(NodeKey::folder(site.FolderID));
        if (site.FolderID != 0 && folder < 0) {
            store.setSiteFolder(site.SiteID, 0);
            repaired = true;
        }
        forest.add(siteNode(site), folder);
    }

    forest.appendChildCounts();
    TreeBuild build = forest.result();
    build.repaired = repaired;
    return build;
}

TreeBuild BuildFolderTreeNodes(SiteStore &store)
{
    const QList<FolderRecord> folders = store.userFolders();
    Forest forest;
    const QList<int> folderNodes = addFolders(forest, folders);
    const int top = forest.add(folderNode(NodeKey::top(), QStringLiteral("TOP")));

    for (qsizetype i = folders.size() - 1; i >= 0; --i) {
        if (folders[i].FolderID == 0)
            continue;
        // Parent 0 names TOP itself; a broken parent also lands under TOP so every
        // folder can still be chosen.
        if (!forest.moveToFront(folderNodes[i], forest.find(NodeKey::folder(folders[i].Parent))))
            forest.moveToFront(folderNodes[i], top);
    }

    forest.appendChildCounts();
    TreeBuild build = forest.result();
    build.selectedKey = NodeKey::top();
    return build;
}
