#include "tree/sitetree.h"

#include "store/sitestore.h"
#include "tree/nodekey.h"

#include <QHash>

namespace {

// Where each folder goes, decided as the tree control would: walking from the last folder
// to the first, each becomes the first child of its parent unless the parent is missing
// or lies inside it. Siblings thus stay in query order, and a cycle of parents is cut at
// the folder that comes first in query order.
class FolderPlacement
{
public:
    explicit FolderPlacement(const QList<TreeEntryRow> &folders)
        : m_parentOf(folders.size(), -1)
    {
        m_indexOf.reserve(folders.size());
        // Folder number 0 is the top level, never a folder one can go into.
        for (int i = 0; i < folders.size(); ++i) {
            if (folders[i].id != 0)
                m_indexOf.insert(folders[i].id, i);
        }
    }

    int indexOf(int folderId) const { return m_indexOf.value(folderId, -1); }
    int parentOf(int index) const { return m_parentOf[index]; }

    // False, leaving the folder at the top level, when the parent cannot take it.
    bool attach(int index, int parentId)
    {
        const int parent = indexOf(parentId);
        if (parent < 0 || liesWithin(parent, index))
            return false;
        m_parentOf[index] = parent;
        return true;
    }

private:
    bool liesWithin(int item, int ancestor) const
    {
        for (int at = item; at >= 0; at = m_parentOf[at]) {
            if (at == ancestor)
                return true;
        }
        return false;
    }

    QList<int> m_parentOf;
    QHash<int, int> m_indexOf;
};

// Children by folder index, sub-folders first, each group in query order.
struct Layout
{
    QList<QList<int>> subFolders;
    QList<QList<int>> sites;
    QList<int> rootFolders;
    QList<int> rootSites;
};

TreeNode folderNode(const QString &key, const QString &text)
{
    return { key, text, TreeImage::folderClosed(), TreeImage::folderOpen(), {}, {} };
}

TreeNode siteNode(const TreeEntryRow &site, const QString &parentKey)
{
    return { NodeKey::site(site.id), site.name, TreeImage::site(), {}, parentKey, {} };
}

QString withCount(const QString &name, qsizetype count)
{
    return name + QLatin1Char('(') + QString::number(count) + QLatin1Char(')');
}

TreeNode folderTree(int index, const QString &parentKey, const QList<TreeEntryRow> &folders,
                    const QList<TreeEntryRow> &sites, const Layout &layout)
{
    const QList<int> &subFolders = layout.subFolders[index];
    const QList<int> &folderSites = layout.sites[index];
    TreeNode node = folderNode(NodeKey::folder(folders[index].id),
                               withCount(folders[index].name, subFolders.size() + folderSites.size()));
    node.parentKey = parentKey;
    node.children.reserve(subFolders.size() + folderSites.size());
    for (int sub : subFolders)
        node.children.append(folderTree(sub, node.key, folders, sites, layout));
    for (int site : folderSites)
        node.children.append(siteNode(sites[site], node.key));
    return node;
}

Layout folderLayout(const QList<TreeEntryRow> &folders, const FolderPlacement &placement)
{
    Layout layout;
    layout.subFolders.resize(folders.size());
    layout.sites.resize(folders.size());
    for (int i = 0; i < folders.size(); ++i) {
        const int parent = placement.parentOf(i);
        (parent < 0 ? layout.rootFolders : layout.subFolders[parent]).append(i);
    }
    return layout;
}

} // namespace

QString SiteTreePlan::folderText(int index) const
{
    return withCount(folders[index].name, childCount[index]);
}

QString SiteTreePlan::firstRootKey() const
{
    const int folder = int(folderParent.indexOf(-1));
    if (folder >= 0)
        return NodeKey::folder(folders[folder].id);
    const int site = int(siteFolder.indexOf(-1));
    return site >= 0 ? NodeKey::site(sites[site].id) : QString();
}

SiteTreePlan PlanSiteTree(SiteStore &store)
{
    SiteTreePlan plan;
    plan.folders = store.treeFolders();
    plan.sites = store.treeSites();
    const QList<TreeEntryRow> &folders = plan.folders;
    FolderPlacement placement(folders);
    for (qsizetype i = folders.size() - 1; i >= 0; --i) {
        if (folders[i].parent != 0 && !placement.attach(int(i), folders[i].parent)) {
            store.setFolderParent(folders[i].id, 0);
            plan.repaired = true;
        }
    }

    plan.folderParent.resize(folders.size());
    plan.childCount.fill(0, folders.size());
    for (int i = 0; i < folders.size(); ++i) {
        plan.folderParent[i] = placement.parentOf(i);
        if (plan.folderParent[i] >= 0)
            ++plan.childCount[plan.folderParent[i]];
    }
    plan.siteFolder.resize(plan.sites.size());
    for (int j = 0; j < plan.sites.size(); ++j) {
        const TreeEntryRow &site = plan.sites[j];
        const int folder = site.parent == 0 ? -1 : placement.indexOf(site.parent);
        if (site.parent != 0 && folder < 0) {
            store.setSiteFolder(site.id, 0);
            plan.repaired = true;
        }
        plan.siteFolder[j] = folder;
        if (folder >= 0)
            ++plan.childCount[folder];
    }
    return plan;
}

TreeBuild BuildSiteTreeNodes(SiteStore &store)
{
    const SiteTreePlan plan = PlanSiteTree(store);
    Layout layout;
    layout.subFolders.resize(plan.folders.size());
    layout.sites.resize(plan.folders.size());
    for (int i = 0; i < plan.folders.size(); ++i) {
        const int parent = plan.folderParent[i];
        (parent < 0 ? layout.rootFolders : layout.subFolders[parent]).append(i);
    }
    for (int j = 0; j < plan.sites.size(); ++j) {
        const int folder = plan.siteFolder[j];
        (folder < 0 ? layout.rootSites : layout.sites[folder]).append(j);
    }

    TreeBuild build;
    for (int f : layout.rootFolders)
        build.roots.append(folderTree(f, QString(), plan.folders, plan.sites, layout));
    for (int s : layout.rootSites)
        build.roots.append(siteNode(plan.sites[s], QString()));
    build.selectedKey = plan.firstRootKey();
    build.repaired = plan.repaired;
    return build;
}

TreeBuild BuildFolderTreeNodes(SiteStore &store)
{
    const QList<TreeEntryRow> folders = store.treeFolders();
    FolderPlacement placement(folders);
    for (qsizetype i = folders.size() - 1; i >= 0; --i) {
        // Parent 0 names TOP itself; a broken parent also lands under TOP so every
        // folder can still be chosen.
        if (folders[i].id != 0)
            placement.attach(int(i), folders[i].parent);
    }

    const Layout layout = folderLayout(folders, placement);
    TreeBuild build;
    TreeNode top = folderNode(NodeKey::top(), QStringLiteral("TOP"));
    for (int f : layout.rootFolders) {
        // A folder numbered 0 cannot go under TOP, which stands for that number.
        if (folders[f].id == 0)
            build.roots.append(folderTree(f, QString(), folders, {}, layout));
        else
            top.children.append(folderTree(f, top.key, folders, {}, layout));
    }
    build.roots.append(std::move(top));
    build.selectedKey = NodeKey::top();
    return build;
}
