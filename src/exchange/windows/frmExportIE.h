#pragma once

#include "tree/sitetree.h"

#include <QDialog>
#include <QList>

#include <memory>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class SiteStore;

// "IEのお気に入りにエクスポート": writes the site tree as shown into the favourites
// folder, one folder per folder and one Internet shortcut per site with a URL.
class frmExportIE : public QDialog
{
    Q_OBJECT

public:
    // shownTree: the main window's site tree as it is shown.
    // siteBookKey opens the user's site database (as SQLCipher takes it).
    explicit frmExportIE(const QByteArray &siteBookKey, const QList<TreeNode> &shownTree,
                         QWidget *parent = nullptr);
    ~frmExportIE() override;

    // "エクスポート開始".
    void ExportFavorites();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool checkBeforeExport(const QString &name, const QString &favorites);

    QList<TreeNode> m_shownTree;
    std::unique_ptr<SiteStore> m_store;
    bool m_exporting = false;

    QLabel *m_lblMes = nullptr;
    QLineEdit *m_txtFolderName = nullptr;
    QPushButton *m_cmdExport = nullptr;
    QPushButton *m_command1 = nullptr;
    QProgressBar *m_prgState = nullptr;
};
