#include "exchange/windows/exchangemenus.h"

#include "app/uiservices.h"
#include "exchange/bookmarkshtml.h"
#include "exchange/windows/exportcommands.h"
#include "exchange/windows/frmBookMark.h"
#include "exchange/windows/frmExportIE.h"
#include "exchange/windows/frmInportIDM.h"
#include "tree/windows/modTreeList.h"

#include <QDir>
#include <QMenu>
#include <QTreeWidget>

namespace {

QAction *addEntry(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

TreeNode shownNode(const QTreeWidgetItem *item, const QString &parentKey)
{
    TreeNode node;
    node.key = NodeKeyOf(item);
    node.text = item->text(0);
    node.parentKey = parentKey;
    for (int i = 0; i < item->childCount(); ++i)
        node.children.append(shownNode(item->child(i), node.key));
    return node;
}

// Runs an import dialog and lets the window react when something was imported.
template <typename Dialog>
void runImport(ExchangeHost &host, Dialog &dialog)
{
    host.beforeImportDialog();
    const bool imported = dialog.GetInport();
    host.afterImportDialog();
    if (imported) {
        host.siteBookImported();
        ui().beep();
    }
}

} // namespace

QList<TreeNode> ShownSiteTree(const QTreeWidget *tree)
{
    QList<TreeNode> roots;
    for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
        roots.append(shownNode(tree->topLevelItem(i), QString()));
    return roots;
}

void ImportFavoritesCommand(ExchangeHost &host, QWidget *parent)
{
    frmBookMark dialog(host.siteBookKey(), frmBookMark::Source::Favorites, std::nullopt, parent);
    runImport(host, dialog);
}

void ImportIdManagerCommand(ExchangeHost &host, QWidget *parent)
{
    frmInportIDM dialog(host.siteBookKey(), parent);
    runImport(host, dialog);
}

void ImportBookmarksCommand(ExchangeHost &host, QWidget *parent)
{
    const QString path = ui().openFileName(QStringLiteral("ブックマークファイルの選択"),
                                           QStringLiteral("HTML (*.html *.htm)"), QDir::homePath());
    if (path.isEmpty())
        return;
    BookmarksDocument document;
    {
        WaitCursor wait;
        document = ReadBookmarksFile(path);
    }
    if (!document.ok()) {
        ui().messageBox(document.error + QStringLiteral("\n\nサイトは何も追加されていません。"),
                        QStringLiteral("インポートできません"), UiServices::Icon::Warning);
        return;
    }
    frmBookMark dialog(host.siteBookKey(), frmBookMark::Source::BookmarksFile, document.root, parent);
    runImport(host, dialog);
}

void ExportFavoritesCommand(ExchangeHost &host, QWidget *parent)
{
    frmExportIE dialog(host.siteBookKey(), ShownSiteTree(host.exchangeSiteTree()), parent);
    dialog.exec();
}

void ExportCsvCommand(ExchangeHost &host)
{
    if (SiteStore *store = host.exchangeStore())
        ExportCsv(*store);
}

void ExportBookmarksCommand(ExchangeHost &host)
{
    if (SiteStore *store = host.exchangeStore())
        ExportBookmarksHtml(*store, ShownSiteTree(host.exchangeSiteTree()));
}

void AddExchangeMenus(QMenu *fileMenu, ExchangeHost &host, QWidget *parent, ExchangeMenus entries)
{
    QMenu *imports = fileMenu->addMenu(QStringLiteral("インポート(&I)"));
    imports->setObjectName(QStringLiteral("mnuInport"));
    QObject::connect(addEntry(imports, QStringLiteral("mnuInportIE"), QStringLiteral("IEのお気に入り(&F)")),
                     &QAction::triggered, parent, [&host, parent] { ImportFavoritesCommand(host, parent); });
    QObject::connect(addEntry(imports, QStringLiteral("mnuInportIDM"), QStringLiteral("IDマネージャー(&I)")),
                     &QAction::triggered, parent, [&host, parent] { ImportIdManagerCommand(host, parent); });
    QObject::connect(addEntry(imports, QStringLiteral("mnuInportHtml"), QStringLiteral("ブラウザのブックマーク（HTML）(&H)")),
                     &QAction::triggered, parent, [&host, parent] { ImportBookmarksCommand(host, parent); });
    if (entries == ExchangeMenus::ImportOnly)
        return;
    QMenu *exports = fileMenu->addMenu(QStringLiteral("エクスポート(&E)"));
    exports->setObjectName(QStringLiteral("mnuExport"));
    QObject::connect(addEntry(exports, QStringLiteral("mnuExportIE"), QStringLiteral("IEのお気に入り(&F)")),
                     &QAction::triggered, parent, [&host, parent] { ExportFavoritesCommand(host, parent); });
    QObject::connect(addEntry(exports, QStringLiteral("mnuExportCSV"), QStringLiteral("CSV形式(&C)")),
                     &QAction::triggered, parent, [&host] { ExportCsvCommand(host); });
    QObject::connect(addEntry(exports, QStringLiteral("mnuExportHtml"), QStringLiteral("ブックマーク（HTML）(&H)")),
                     &QAction::triggered, parent, [&host] { ExportBookmarksCommand(host); });
}
