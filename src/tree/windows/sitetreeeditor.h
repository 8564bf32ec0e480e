#pragma once

#include "tree/sitebookhost.h"
#include "tree/sitetreeedit.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <optional>

class BrowserPage;
class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class SiteStore;

// Edits a window's site tree in place: the context menu mnuRC_TB1 (open, find, new
// folder, add the current page, rename, delete) and moving entries by drag and drop.
// The tree control forwards its mouse and drag events here; the store is written at once.
class SiteTreeEditor : public QObject
{
    Q_OBJECT

public:
    // Simple: no open-information-only and no find-the-open-site entries; the new-folder
    // entry is always enabled and adding the page is enabled exactly when there is one.
    enum class Mode { Main, Simple };

    SiteTreeEditor(QTreeWidget *tree, Mode mode, SiteBookHost &host, QObject *parent = nullptr);

    QMenu *menu() const { return m_menu; }
    // The drag carries the source's node key under this type.
    static QString nodeMimeType();

    // Menu commands on the tree's current node.
    void addFolder();
    void addCurrentPage();
    void renameSelected();
    void deleteSelected();

    // Drag steps, in the order the tree reports them: left button down, pointer moved
    // with it held (the drag begins), over a node, dropped, and the drag over.
    void dragSourcePressed(const QPoint &viewportPos);
    void dragMoved();
    void dragOver(const QPoint &viewportPos);
    void dropped();
    void dragCompleted();

    // Builds the tree again and selects the node with the key, when there is one.
    void rebuild(const QString &selectKey);

signals:
    void openSiteRequested(const QString &key, const QString &nodeText, bool newWindow);
    void openInfoOnlyRequested(const QString &key);
    void findOpenSiteRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenu();
    QAction *addMenuEntry(const QString &name, const QString &caption);
    void showContextMenu(const QPoint &viewportPos);
    void enableMenuFor(const QTreeWidgetItem *node);
    void addEntry(bool site);
    std::optional<TreeNodeInfo> selectedInfo() const;
    void startDrag();
    void setDropHighlight(const QString &key);

    QTreeWidget *m_tree;
    Mode m_mode;
    SiteBookHost &m_host;
    QMenu *m_menu = nullptr;

    // Drag state of one drag.
    QString m_dragSource;
    QString m_dropTarget;
    bool m_dragMark = false;
    QPoint m_pressPos;
};

// The facts the editing commands need about one node of a tree control.
TreeNodeInfo NodeInfoOf(const QTreeWidgetItem *item);
