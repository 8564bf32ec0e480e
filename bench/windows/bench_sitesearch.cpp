// Site search over a large site book: the worst case of SearchTree (no match, from the
// first node down to the last) against a plain walk over the same tree widget that only
// reads every node's text. The search must stay within twice the walk.

#include "tree/sitetree.h"
#include "tree/windows/modTreeList.h"
#include "tree/windows/sitesearchbox.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int TopFolders = 200;
constexpr int SubFolders = 9;     // 200 × (1 + 9) = 2,000 folders
constexpr int SitesPerFolder = 10; // 20,000 sites
constexpr int Runs = 21;
constexpr double Limit = 2.0;

TreeNode folder(const QString &name, int id)
{
    return TreeNode{QStringLiteral("UG%1").arg(id), name, QStringLiteral("FClose"), QStringLiteral("FOpen"), {}, {}};
}

void addSites(TreeNode &parent, int &siteNumber)
{
    for (int s = 0; s < SitesPerFolder; ++s) {
        ++siteNumber;
        parent.children.append(TreeNode{QStringLiteral("US%1").arg(siteNumber),
                                        QStringLiteral("サイト Online Shop %1 ログイン").arg(siteNumber),
                                        QStringLiteral("Site"), {}, parent.key, {}});
    }
}

QString withCount(const TreeNode &node)
{
    return node.text + QLatin1Char('(') + QString::number(node.children.size()) + QLatin1Char(')');
}

// The tree as a build shows it, through the same code as the program's site tree.
void fillTree(QTreeWidget *tree)
{
    TreeBuild build;
    int siteNumber = 0;
    int folderId = 0;
    for (int f = 0; f < TopFolders; ++f) {
        TreeNode top = folder(QStringLiteral("お気に入り Folder %1").arg(f), ++folderId);
        for (int g = 0; g < SubFolders; ++g) {
            TreeNode sub = folder(QStringLiteral("Sub folder %1-%2").arg(f).arg(g), ++folderId);
            sub.parentKey = top.key;
            addSites(sub, siteNumber);
            sub.text = withCount(sub);
            top.children.append(sub);
        }
        addSites(top, siteNumber);
        top.text = withCount(top);
        build.roots.append(top);
    }
    build.selectedKey = build.roots.first().key;
    ShowTreeBuild(tree, build);
}

double msOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QWidget window;
    auto *tree = new QTreeWidget(&window);
    auto *box = new SiteSearchBox(tree, QString(), [] { return true; }, &window);
    fillTree(tree);

    int nodes = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++nodes;
    if (nodes != TopFolders * (1 + SubFolders) * (1 + SitesPerFolder))
        return 2;

    qsizetype sink = 0;
    const auto walk = [&] {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            sink += (*it)->text(0).size();
    };
    const auto search = [&](const QString &text) {
        return [&, text] {
            box->searchBox()->setEditText(text);
            tree->setCurrentItem(tree->topLevelItem(0));
            if (box->SearchTree(SearchDirection::Down))
                std::abort(); // the text must match nothing
        };
    };
    // Rounds take turns, so that a busy machine slows the walk and the searches alike.
    const std::vector<std::function<void()>> works = {walk, search(QStringLiteral("nowhere")),
                                                      search(QStringLiteral("shop nowhere")),
                                                      search(QStringLiteral("shop*x#"))};
    std::vector<std::vector<double>> times(works.size());
    for (int round = 0; round < Runs; ++round)
        for (size_t w = 0; w < works.size(); ++w)
            times[w].push_back(msOf(works[w]));
    const double walkMs = median(times[0]);
    const double plain = median(times[1]);
    const double twoWords = median(times[2]);
    const double pattern = median(times[3]);

    std::printf("nodes: %d folders, %d sites (checksum %lld)\n", TopFolders * (1 + SubFolders),
                TopFolders * (1 + SubFolders) * SitesPerFolder, static_cast<long long>(sink));
    std::printf("plain walk:                %8.2f ms\n", walkMs);
    std::printf("search, one word:          %8.2f ms  ratio %.2f\n", plain, plain / walkMs);
    std::printf("search, two words (AND):   %8.2f ms  ratio %.2f\n", twoWords, twoWords / walkMs);
    std::printf("search, pattern word:      %8.2f ms  ratio %.2f\n", pattern, pattern / walkMs);
    const double worst = std::max({plain, twoWords, pattern}) / walkMs;
    std::printf("worst ratio %.2f (limit %.1f): %s\n", worst, Limit, worst <= Limit ? "ok" : "TOO SLOW");
    return worst <= Limit ? 0 : 1;
}
