/*
 * A modal dialog that registers a bookmark: it shows the given name and read-only address and
 * lists the user's folders under TOP. The user picks a folder there or creates a new one before
 * saving. GetEdit fills the fields, opens the session user's site store, runs the dialog and then
 * drops the store. Clicking a node stores its key in a hidden label, which RegisterSite and
 * AddFolder read as the target folder.
 */
#include "tree/windows/frmEditBookMark.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "store/sitestore.h"
#include "tree/bookmarkedit.h"
#include "tree/nodekey.h"
#include "tree/sitetreeedit.h"
#include "tree/windows/modTreeList.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

QLineEdit *readOnlyBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    QPalette grey = box->palette();
    // Using the button colour as the base makes the box look inactive, while its text can still be
    // selected and copied.
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    box->setPalette(grey);
    return box;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *added = new QPushButton(caption, parent);
    added->setObjectName(name);
    // Without auto-default, focusing the button does not make it the dialog's default, so Return
    // in the name box does not click it.
    added->setAutoDefault(false);
    return added;
}

} // namespace

frmEditBookMark::frmEditBookMark(const QByteArray &siteBookKey, QWidget *parent)
    : QDialog(parent), m_siteBookKey(siteBookKey)
{
    setObjectName(QStringLiteral("frmEditBookMark"));
    setWindowTitle(tr("お気に入りの編集"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_txtName = new QLineEdit(this);
    m_txtName->setObjectName(QStringLiteral("txtAddSite(0)"));
    m_txtURL = readOnlyBox(QStringLiteral("txtAddSite(1)"), this);
    m_txtGroupName = readOnlyBox(QStringLiteral("txtGroupName"), this);
    // This hidden label holds the chosen folder's node key; both commands take their target from
    // it.
    m_lblAddKey = new QLabel(this);
    m_lblAddKey->setTextFormat(Qt::PlainText);
    m_lblAddKey->setObjectName(QStringLiteral("lblAddKey"));
    m_lblAddKey->hide();

    m_treList = new QTreeWidget(this);
    m_treList->setObjectName(QStringLiteral("treList"));
    m_treList->setHeaderHidden(true);
    m_treList->setFixedHeight(240);
    // Only a click changes the chosen folder; load calls the same slot once for the current item.
    connect(m_treList, &QTreeWidget::itemClicked, this, &frmEditBookMark::chooseFolder);

    QPushButton *registerSite = button(QStringLiteral("cmdAddSite(0)"), tr("サイトの登録"), this);
    connect(registerSite, &QPushButton::clicked, this, &frmEditBookMark::RegisterSite);
    QPushButton *addFolder = button(QStringLiteral("cmdAddSite(1)"), tr("フォルダ追加"), this);
    connect(addFolder, &QPushButton::clicked, this, &frmEditBookMark::AddFolder);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("名前"), this), 0, 0);
    grid->addWidget(m_txtName, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("URL"), this), 1, 0);
    grid->addWidget(m_txtURL, 1, 1, 1, 2);
    grid->addWidget(new QLabel(tr("追加する場所"), this), 2, 0);
    grid->addWidget(m_txtGroupName, 2, 1, 1, 2);
    grid->addWidget(m_treList, 3, 0, 1, 3);
    grid->addWidget(addFolder, 4, 1);
    grid->addWidget(registerSite, 4, 2);
    grid->setColumnMinimumWidth(1, 180);
    grid->setColumnMinimumWidth(2, 180);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

frmEditBookMark::~frmEditBookMark() = default;

QString frmEditBookMark::GetEdit(int mode, const QString &name, const QString &address)
{
    // Every mode is handled the same way.
    Q_UNUSED(mode);
    m_result.clear();
    m_name = name.trimmed();
    m_address = address.trimmed();
    load();
    // exec blocks until RegisterSite accepts or the dialog is closed; the store stays open
    // meanwhile and is released right after.
    exec();
    m_store.reset();
    return m_result;
}

void frmEditBookMark::load()
{
    const QString userId = Session::current().userId;
    m_store = SiteStore::Open(UserPaths::siteDatabase(userId), m_siteBookKey);
    // If the database cannot be opened, the tree stays empty and both commands return at once.
    if (m_store)
        BuildFolderTree(m_treList, *m_store);
    m_txtName->setText(m_name);
    m_txtURL->setText(m_address);
    // With no current item, chooseFolder returns early and the chosen key is left as it was.
    chooseFolder(m_treList->currentItem());
}

void frmEditBookMark::chooseFolder(QTreeWidgetItem *node)
{
    if (!node)
        return;
    m_txtGroupName->setText(node->text(0));
    m_lblAddKey->setText(NodeKeyOf(node));
}

void frmEditBookMark::RegisterSite()
{
    if (!m_store)
        return;
    // A failed registration keeps the dialog open with its entries unchanged.
    const std::optional<int> id = RegisterBookmark(*m_store, m_lblAddKey->text(), m_txtName->text(), m_txtURL->text());
    if (!id)
        return;
    m_result = NodeKey::site(*id);
    accept();
}

void frmEditBookMark::AddFolder()
{
    const std::optional<QString> answer = ui().inputBox(tr("作成するフォルダ名を入力してください。"),
                                                        tr("フォルダの作成"), QStringLiteral("NewGroup"));
    // A cancelled or blank answer ends here, before the store is checked.
    if (!answer || answer->trimmed().isEmpty() || !m_store)
        return;
    const int target = NodeKey::recordId(m_lblAddKey->text());
    // The global qualifier reaches the free AddFolder, which this member of the same name hides.
    std::optional<TreeNode> node = ::AddFolder(*m_store, target, *answer);
    if (!node)
        return;
    node->parentKey = NodeKey::folder(target); // "UG0", the TOP node, for the top level
    SelectItem(m_treList, AppendTreeNode(m_treList, *node));
    // The marker tells the caller the folders changed although no site was registered;
    // RegisterSite replaces it with the site's key.
    if (m_result.isEmpty())
        m_result = BookmarkResult::foldersAdded();
}
