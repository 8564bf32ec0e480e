#pragma once

#include "exchange/importtree.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class SiteStore;

// "お気に入りのインポート": the favourites folder, or a browser's bookmarks file, as a
// tree with check boxes; the ticked entries become folders and sites under one dated
// folder of the site book.
class frmBookMark : public QDialog
{
    Q_OBJECT

public:
    enum class Source { Favorites, BookmarksFile };

    // Favorites reads the favourites folder; BookmarksFile shows the tree given.
    // siteBookKey opens the user's site database (as SQLCipher takes it).
    explicit frmBookMark(const QByteArray &siteBookKey, Source source = Source::Favorites,
                         std::optional<ImportNode> tree = std::nullopt, QWidget *parent = nullptr);
    ~frmBookMark() override;

    // Shows the window modally; true when an import took place.
    bool GetInport();

    // "インポートする".
    void ImportChecked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void LoadFavoritesTree(const std::optional<ImportNode> &tree);
    QTreeWidgetItem *addNode(const ImportNode &node, QTreeWidgetItem *parent);
    void applyCheck(QTreeWidgetItem *item);
    void setSubtreeCheck(QTreeWidgetItem *item, Qt::CheckState state);
    void copyChecks(const QTreeWidgetItem *item, ImportNode &node) const;
    bool writeImport(const ImportNode &root);

    Source m_source;
    std::optional<ImportNode> m_tree;
    std::unique_ptr<SiteStore> m_store;
    bool m_result = false;
    bool m_importing = false;
    bool m_applyingCheck = false;

    QTreeWidget *m_treBookMark = nullptr;
    QPushButton *m_cmdInport = nullptr;
    QPushButton *m_command1 = nullptr;
    QProgressBar *m_prgState = nullptr;
};
