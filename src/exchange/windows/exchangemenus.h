#pragma once

#include "tree/sitetree.h"

#include <QList>

class QMenu;
class QTreeWidget;
class QWidget;
class SiteStore;

// What the import and export commands ask of the window whose "ファイル(&F)" menu holds them.
class ExchangeHost
{
public:
    virtual ~ExchangeHost() = default;
    // The window's own connection; nullptr when it has none.
    virtual SiteStore *exchangeStore() = 0;
    // The session's key to the site book, for the dialogs' own connections.
    virtual QByteArray siteBookKey() const = 0;
    // The window's site tree control, walked as shown by the exports.
    virtual QTreeWidget *exchangeSiteTree() = 0;
    // After an import: rebuild the site tree and show it (the caller beeps).
    virtual void siteBookImported() = 0;
    // Around each import dialog, e.g. to drop an always-on-top state meanwhile.
    virtual void beforeImportDialog() {}
    virtual void afterImportDialog() {}
};

enum class ExchangeMenus { ImportOnly, ImportAndExport };

// Adds "インポート(&I)" (IE favourites, ID Manager, browser bookmarks file) and, with
// ImportAndExport, "エクスポート(&E)" (IE favourites, CSV, bookmarks file) to the menu.
// Dialogs open over parent. The main window passes ImportAndExport, simple mode ImportOnly.
void AddExchangeMenus(QMenu *fileMenu, ExchangeHost &host, QWidget *parent, ExchangeMenus entries);

// The nodes of a site tree control as it is shown: keys, texts and children.
QList<TreeNode> ShownSiteTree(const QTreeWidget *tree);

// The commands behind the entries, for hosts that dispatch them elsewhere too.
void ImportFavoritesCommand(ExchangeHost &host, QWidget *parent);
void ImportIdManagerCommand(ExchangeHost &host, QWidget *parent);
void ImportBookmarksCommand(ExchangeHost &host, QWidget *parent);
void ExportFavoritesCommand(ExchangeHost &host, QWidget *parent);
void ExportCsvCommand(ExchangeHost &host);
void ExportBookmarksCommand(ExchangeHost &host);
