/*
 * Carries out the site tree's edit commands against the site store: adding, renaming, deleting and
 * moving folders and sites. It also holds the plain helpers that decide the target folder, a
 * node's text after a rename, the selection after a delete and whether a drop is allowed. Adding,
 * deleting a folder and moving each run in one store transaction and give up when it is not
 * active. The recursive delete and the renumbering helper are shared by these commands.
 */
#include "tree/sitetreeedit.h"

#include "store/sitestore.h"
#include "tree/nodekey.h"

#include <QSet>

namespace {

// Top-level entries get an empty parent key, as the tree build gives them; any other folder number
// becomes that folder's node key.
QString folderKeyOrTop(int folderId)
{
    return folderId == 0 ? QString() : NodeKey::folder(folderId);
}

// Deletes the folders and sites below folder f, deepest first, counting the rows. A
// folder met twice (a parent cycle written since the last build) is not walked again.
bool deleteContents(SiteStore &store, int f, QSet<int> &visited, int &deleted)
{
    visited.insert(f);
    for (const FolderRecord &child : store.foldersInFolder(f)) {
        if (visited.contains(child.FolderID))
            continue;
        // A child's contents go before its own row, and the first failed delete ends the walk with
        // false, before the caller commits.
        if (!deleteContents(store, child.FolderID, visited, deleted) || !store.deleteFolder(child.FolderID))
            return false;
        ++deleted;
    }
    // Sites go after the sub-folders; folder f's own row is left to the caller.
    for (const SiteRecord &site : store.sitesInFolder(f)) {
        if (!store.deleteSite(site.SiteID))
            return false;
        ++deleted;
    }
    return true;
}

// Numbers the rows 1, 2, … in their order, leaving out the number right after the row
// with afterId; returns that number, or 0 when afterId is not among them.
template <typename Rows, typename IdOf, typename SetSort>
int renumberAround(const Rows &rows, int afterId, IdOf idOf, SetSort setSort)
{
    // Example: rows with ids 5, 7 and 9 and afterId 7 get 1, 2 and 4, and 3 is returned. When
    // afterId is absent the rows get 1 to n and 0 comes back.
    int next = 1;
    int skipped = 0;
    for (const auto &row : rows) {
        setSort(idOf(row), next++);
        if (idOf(row) == afterId)
            skipped = next++;
    }
    return skipped;
}

} // namespace

int TargetFolder(const std::optional<TreeNodeInfo> &selected)
{
    if (!selected)
        return 0;
    if (NodeKey::isFolder(selected->key))
        return NodeKey::recordId(selected->key);
    // For a selected site the parent's record number is used, so the new entry goes beside the
    // site.
    return NodeKey::recordId(selected->parentKey());
}

std::optional<TreeNode> AddFolder(SiteStore &store, int target, const QString &name)
{
    const QString folderName = name.trimmed();
    // Checked before the transaction starts, so a blank name writes nothing.
    if (folderName.isEmpty())
        return std::nullopt;
    // Without its own transaction an edit would be stored piecemeal, or inside someone
    // else's; it does not start then.
    Sql::Transaction transaction = store.transaction();
    if (!transaction.isActive())
        return std::nullopt;
    const int id = store.NextFreeId(QStringLiteral("TBFolderData"), QStringLiteral("FolderID"));
    // A number of 0 or less is taken as failure, before any row is written.
    if (id <= 0)
        return std::nullopt;
    // Siblings are renumbered 1 to n in the order the store returns them, so Sort n + 1 puts the
    // new folder last even when the old values had gaps or ties.
    const QList<FolderRecord> siblings = store.foldersInFolder(target);
    for (int i = 0; i < siblings.size(); ++i)
        store.setFolderSort(siblings[i].FolderID, i + 1);

    FolderRecord folder;
    folder.FolderID = id;
    folder.Type = 1;
    folder.FolderName = folderName;
    folder.Parent = target;
    folder.Sort = int(siblings.size()) + 1;
    folder.Flg = true;
    // Only the insert and the commit are checked; if either fails, no node is returned.
    if (!store.insertFolder(folder) || !transaction.commit())
        return std::nullopt;
    // A new folder has no children, hence the fixed "(0)" in its text.
    return TreeNode{NodeKey::folder(id), folderName + QStringLiteral("(0)"), TreeImage::folderClosed(),
                    TreeImage::folderOpen(), folderKeyOrTop(target), {}};
}

std::optional<TreeNode> AddSite(SiteStore &store, int target, const QString &name, const QString &address)
{
    const QString siteName = name.trimmed();
    if (siteName.isEmpty())
        return std::nullopt;
    Sql::Transaction transaction = store.transaction();
    if (!transaction.isActive())
        return std::nullopt;
    const int id = store.NextFreeId(QStringLiteral("TBSiteData"), QStringLiteral("SiteID"));
    if (id <= 0)
        return std::nullopt;
    // Same renumbering as AddFolder, over the target's sites only; folders keep their own Sort
    // sequence.
    const QList<SiteRecord> siblings = store.sitesInFolder(target);
    for (int i = 0; i < siblings.size(); ++i)
        store.setSiteSort(siblings[i].SiteID, i + 1);

    const QString empty = QStringLiteral("");
    SiteRecord site;
    site.SiteID = id;
    site.Type = 1;
    site.SiteName = siteName;
    site.FolderID = target;
    site.SiteURL = address;
    site.UserID = site.Password = site.Email = empty;
    site.Other1 = site.Other2 = site.Other3 = empty;
    site.Comment = site.AutoInput = empty;
    site.Sort = int(siblings.size()) + 1;
    site.Flg = true;
    if (!store.insertSite(site) || !transaction.commit())
        return std::nullopt;
    return TreeNode{NodeKey::site(id), siteName, TreeImage::site(), {}, folderKeyOrTop(target), {}};
}

QString EntryName(const TreeNodeInfo &node)
{
    if (!NodeKey::isUserFolder(node.key))
        return node.text;
    // lastIndexOf keeps parentheses that belong to the name: "A(b)(2)" gives "A(b)". A text
    // without "(" comes back whole.
    const qsizetype open = node.text.lastIndexOf(QLatin1Char('('));
    return open < 0 ? node.text : node.text.left(open);
}

bool RenameEntry(SiteStore &store, const QString &key, const QString &name)
{
    const QString newName = name.trimmed();
    if (newName.isEmpty())
        return false;
    const int id = NodeKey::recordId(key);
    // Any key that is not a user folder is handled as a site.
    return NodeKey::isUserFolder(key) ? store.setFolderName(id, newName) : store.setSiteName(id, newName);
}

QString RenamedText(const TreeNodeInfo &node, const QString &name)
{
    const QString newName = name.trimmed();
    if (!NodeKey::isUserFolder(node.key))
        return newName;
    // The node's current child count is kept. Example: "Docs" with 4 children gives "Docs(4)".
    return newName + QLatin1Char('(') + QString::number(node.childCount) + QLatin1Char(')');
}

QString SelectionAfterDelete(const TreeNodeInfo &node)
{
    if (!node.previousSiblingKey.isEmpty())
        return node.previousSiblingKey;
    if (!node.nextSiblingKey.isEmpty())
        return node.nextSiblingKey;
    return node.parentKey();
}

bool DeleteEntry(SiteStore &store, const QString &key)
{
    const int id = NodeKey::recordId(key);
    // A site is a single row, so it is deleted without a transaction.
    if (!NodeKey::isUserFolder(key))
        return store.deleteSite(id);
    Sql::Transaction transaction = store.transaction();
    if (!transaction.isActive())
        return false;
    QSet<int> visited;
    int deleted = 0;
    if (!deleteContents(store, id, visited, deleted))
        return false;
    // The folder's own row may be gone already (another window deleted it); its contents
    // still go, as they would have with it.
    if (store.folder(id)) {
        if (!store.deleteFolder(id))
            return false;
        ++deleted;
    }
    // deleted counts every row removed, so a folder that was already gone and held nothing gives
    // false even when the commit succeeds.
    return transaction.commit() && deleted > 0;
}

DropCheck CheckDrop(const TreeNodeInfo &source, const std::optional<TreeNodeInfo> &target)
{
    // A drop onto no node, or onto a node whose text equals the source's, does nothing.
    if (!target || target->text == source.text)
        return DropCheck::Ignore;
    // The source is already a direct child of the target, so nothing would change.
    if (source.parentKey() == target->key)
        return DropCheck::Ignore;
    // ancestorKeys holds every ancestor of the target, so this stops a node being dropped on
    // itself or on anything below it.
    if (target->key == source.key || target->ancestorKeys.contains(source.key))
        return DropCheck::Ignore;
    // Only this pair needs the caller to ask; every other pair goes straight to MoveEntry.
    if (NodeKey::isFolder(source.key) && NodeKey::isFolder(target->key))
        return DropCheck::AskIntoOrBeside;
    return DropCheck::Move;
}

MoveOutcome MoveEntry(SiteStore &store, const TreeNodeInfo &source, const TreeNodeInfo &target,
                      bool intoFolder)
{
    const bool sourceIsFolder = NodeKey::isFolder(source.key);
    const bool targetIsFolder = NodeKey::isFolder(target.key);
    const int sourceId = NodeKey::recordId(source.key);
    const int targetId = NodeKey::recordId(target.key);
    // Only a folder dropped on a folder has the choice; a site always goes into a folder.
    const bool into = targetIsFolder && (intoFolder || !sourceIsFolder);
    const int destination = into ? targetId : NodeKey::recordId(target.parentKey());
    // Checked before the transaction, so nothing is written when a folder would become its own
    // parent.
    if (sourceIsFolder && destination == sourceId)
        return MoveOutcome::DestinationIsSource;

    Sql::Transaction transaction = store.transaction();
    if (!transaction.isActive())
        return MoveOutcome::Failed;
    int sort = 1;
    // Example: destination folders 5, 7 and 9 with target 7 give the source Sort 3. When the
    // source goes into the target, the target is not among its own children, so nothing is skipped
    // and the source gets 1.
    if (sourceIsFolder && targetIsFolder) {
        const int skipped = renumberAround(
            store.foldersInFolder(destination), targetId, [](const FolderRecord &f) { return f.FolderID; },
            [&store](int id, int n) { store.setFolderSort(id, n); });
        sort = skipped > 0 ? skipped : 1;
    } else if (!sourceIsFolder && !targetIsFolder) {
        const int skipped = renumberAround(
            store.sitesInFolder(destination), targetId, [](const SiteRecord &s) { return s.SiteID; },
            [&store](int id, int n) { store.setSiteSort(id, n); });
        sort = skipped > 0 ? skipped : 1;
    }

    // If the source already lay in the destination it was numbered above, and this Sort replaces
    // that number.
    const bool stored = sourceIsFolder
        ? store.setFolderParent(sourceId, destination) && store.setFolderSort(sourceId, sort)
        : store.setSiteFolder(sourceId, destination) && store.setSiteSort(sourceId, sort);
    if (!stored || !transaction.commit())
        return MoveOutcome::Failed;
    return MoveOutcome::Moved;
}
