// Building the site tree of a large book against filling a QTreeWidget with the same
// nodes directly.
#include "app/windows/imagelist.h"
#include "bench/ratio.h"
#include "support/tempsitebook.h"
#include "tree/nodekey.h"
#include "tree/windows/modTreeList.h"

#include <QApplication>
#include <QTreeWidget>

#include <memory>

namespace {

constexpr int TopFolders = 200;
constexpr int SubFoldersEach = 9; // 200 + 1800 = 2000 folders
constexpr int SitesPerFolder = 10; // 20000 sites

struct Node
{
    QString key;
    QString text;
    QString image;
    int parent; // index into the node list; -1 at the top level
};

// The nodes the build shows, parents before children, siblings in display order.
QList<Node> expectedNodes()
{
    QList<Node> nodes;
    int folderId = 0;
    int siteId = 0;
    const auto addSites = [&](int parent) {
        for (int s = 0; s < SitesPerFolder; ++s) {
            ++siteId;
            nodes.append({ NodeKey::site(siteId), QStringLiteral("サイト %1").arg(siteId), TreeImage::site(), parent });
        }
    };
    for (int t = 0; t < TopFolders; ++t) {
        const int top = int(nodes.size());
        ++folderId;
        nodes.append({ NodeKey::folder(folderId), QStringLiteral("フォルダ %1(%2)").arg(folderId).arg(SubFoldersEach + SitesPerFolder),
                       TreeImage::folderClosed(), -1 });
        for (int f = 0; f < SubFoldersEach; ++f) {
            const int sub = int(nodes.size());
            ++folderId;
            nodes.append({ NodeKey::folder(folderId), QStringLiteral("フォルダ %1(%2)").arg(folderId).arg(SitesPerFolder),
                           TreeImage::folderClosed(), top });
            addSites(sub);
        }
        addSites(top);
    }
    return nodes;
}

// The same nodes stored as folder and site rows, with credentials like a real book.
std::unique_ptr<TempSiteBook> bookOf(const QList<Node> &nodes)
{
    auto book = std::make_unique<TempSiteBook>();
    SiteStore &store = book->store();
    auto transaction = store.transaction();
    QList<int> sortInParent(nodes.size(), 0);
    for (int i = 0; i < nodes.size(); ++i) {
        const Node &n = nodes[i];
        const int parentId = n.parent < 0 ? 0 : NodeKey::recordId(nodes[n.parent].key);
        const int sort = n.parent < 0 ? i : ++sortInParent[n.parent];
        if (NodeKey::isFolder(n.key)) {
            FolderRecord f;
            f.FolderID = NodeKey::recordId(n.key);
            f.FolderName = n.text.left(n.text.lastIndexOf(QLatin1Char('(')));
            f.Parent = parentId;
            f.Sort = sort;
            store.insertFolder(f);
        } else {
            SiteRecord s;
            s.SiteID = NodeKey::recordId(n.key);
            s.SiteName = n.text;
            s.FolderID = parentId;
            s.Sort = sort;
            s.SiteURL = QStringLiteral("https://site%1.example/login").arg(s.SiteID);
            s.Comment = QString(60, QLatin1Char('c'));
            s.UserID = QString(45, QLatin1Char('u'));
            s.Password = QString(45, QLatin1Char('p'));
            s.Email = QString(60, QLatin1Char('e'));
            store.insertSite(s);
        }
    }
    transaction.commit();
    return book;
}

const QList<Node> &nodes()
{
    static const QList<Node> all = expectedNodes();
    return all;
}

TempSiteBook &book()
{
    static const std::unique_ptr<TempSiteBook> stored = bookOf(nodes());
    return *stored;
}

// The baseline: items made and placed directly, as a tree control needs at least.
void RawTreePopulation(benchmark::State &state)
{
    QTreeWidget tree;
    const QList<Node> &all = nodes();
    const QIcon folder = ImageList::icon(TreeImage::folderClosed());
    const QIcon site = ImageList::icon(TreeImage::site());
    for (auto _ : state) {
        tree.clear();
        QList<QTreeWidgetItem *> items(all.size());
        QList<QTreeWidgetItem *> top;
        for (int i = 0; i < all.size(); ++i) {
            const Node &n = all[i];
            auto *item = new QTreeWidgetItem(QStringList(n.text));
            item->setData(0, NodeKeyRole, n.key);
            item->setIcon(0, n.image == TreeImage::site() ? site : folder);
            items[i] = item;
            if (n.parent < 0)
                top.append(item);
            else
                items[n.parent]->addChild(item);
        }
        tree.addTopLevelItems(top);
        tree.collapseAll();
        tree.setCurrentItem(top.first());
    }
}

void BuildSiteTreeFromStore(benchmark::State &state)
{
    QTreeWidget tree;
    SiteStore &store = book().store();
    for (auto _ : state) {
        BuildSiteTree(&tree, store);
        if (tree.topLevelItemCount() != TopFolders)
            state.SkipWithError("wrong tree");
    }
}

} // namespace

BENCHMARK(RawTreePopulation)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BuildSiteTreeFromStore)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    book(); // made before any timing
    return bench::RunWithRatios(argc, argv, { { "BuildSiteTreeFromStore", "RawTreePopulation", 1.5 } });
}
