#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class SiteStore;

// "お気に入りの編集": adds the shown page as a site to a folder chosen in a folder tree;
// new folders can be made on the way. It works on its own connection to the user's site
// database, open while the dialog is.
class frmEditBookMark : public QDialog
{
    Q_OBJECT

public:
    // siteBookKey opens the user's site database (as SQLCipher takes it).
    explicit frmEditBookMark(const QByteArray &siteBookKey, QWidget *parent = nullptr);
    ~frmEditBookMark() override;

    // Shows the dialog modally for the page's title and address (trimmed) and returns
    // "" (nothing added), "Add_F" (folders only) or "US" + the new site's ID. The mode is
    // kept for callers and changes nothing.
    QString GetEdit(int mode, const QString &name, const QString &address);

    // "サイトの登録": registers the site in the target folder and closes the dialog.
    void RegisterSite();
    // "フォルダ追加": asks for a name and adds a folder to the target folder.
    void AddFolder();

private:
    void load();
    void chooseFolder(QTreeWidgetItem *node);

    const QByteArray m_siteBookKey;
    std::unique_ptr<SiteStore> m_store;
    QString m_result;
    QString m_name;
    QString m_address;

    QLineEdit *m_txtName = nullptr;
    QLineEdit *m_txtURL = nullptr;
    QLineEdit *m_txtGroupName = nullptr;
    QLabel *m_lblAddKey = nullptr;
    QTreeWidget *m_treList = nullptr;
};
