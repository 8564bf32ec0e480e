#pragma once

#include "siteinfo/windows/siteinfopanel.h"
#include "tree/sitebookhost.h"
#include "tree/windows/sitetreeeditor.h"

#include <QObject>

class CommandRegistry;
class SiteSearchBox;
class QMenu;
class QMenuBar;
class QTreeWidget;
class QWidget;

// The site book of a window: the site tree `treList` in its frame `fraSiteTree`, its
// editor, and the site information panel, wired together. The main window and the
// simple mode window each build one in their mode and place its two widgets.
class SiteBook : public QObject
{
    Q_OBJECT

public:
    // Simple: the panel and the editor in their simple forms (see there).
    enum class Mode { Main, Simple };

    SiteBook(Mode mode, SiteBookHost &host, QObject *parent = nullptr);

    // The frame holding the tree, and the panel; whoever lays out the window places them.
    QWidget *treeFrame() const { return m_treeFrame; }
    QTreeWidget *tree() const { return m_treList; }
    SiteTreeEditor *treeEditor() const { return m_treeEditor; }
    SiteInfoPanel *siteInfo() const { return m_siteInfo; }
    // The search box above the tree; the main window's only, nullptr in simple mode.
    SiteSearchBox *searchBox() const { return m_search; }

    // Builds the tree from the database again and selects the node with the key.
    void rebuild(const QString &selectKey = QString());

    // Fills the current page from the shown site's auto-input pattern at the user's
    // request (F12, tcmdIDPass), asking first when the page is not of the shown site;
    // nothing when there is no current page.
    void ApplyAutoInput();
    // The fill without a request (site opened or found): only into a page of the shown site.
    void ApplyAutoInputToSite();
    // After a page of the current browser has loaded: replays the pattern when the page
    // belongs to the shown site.
    void applyAutoInputOnLoad();

    // "現在開いているサイトを探す(&S)": the stored sites of the current page, shown in turn.
    void FindOpenSite();
    // tcmdAddBookMark: the add-to-favourites dialog for the current page; the tree is built
    // again after an addition and shows the new site.
    void AddBookmark();

    // tcmdIDPass (enabled while the shown site's auto-input is ready), tcmdAddBookMark and
    // the login short-cut keys.
    void registerCommands(CommandRegistry &commands);
    QMenu *addShortKeyMenu(QMenuBar *bar, CommandRegistry &commands);

private:
    void createTree(bool withSearch);

    SiteBookHost &m_host;
    QWidget *m_treeFrame = nullptr;
    QTreeWidget *m_treList = nullptr;
    SiteTreeEditor *m_treeEditor = nullptr;
    SiteInfoPanel *m_siteInfo = nullptr;
    SiteSearchBox *m_search = nullptr;
};
