#include "tree/windows/sitetreeeditor.h"

#include "app/uiservices.h"
#include "page/browserpage.h"
#include "store/sitestore.h"
#include "tree/nodekey.h"
#include "tree/windows/modTreeList.h"

#include <QApplication>
#include <QDrag>
#include <QMetaMethod>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {

const QString CrLf = QStringLiteral("\r\n");

QString arrayName(const QString &name, int index)
{
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QTreeWidgetItem *sibling(const QTreeWidgetItem *item, int offset)
{
    // The index look-ups take non-const items but do not change them.
    auto *node = const_cast<QTreeWidgetItem *>(item);
    const QTreeWidgetItem *parent = node->parent();
    QTreeWidget *tree = node->treeWidget();
    if (parent)
        return parent->child(parent->indexOfChild(node) + offset);
    return tree ? tree->topLevelItem(tree->indexOfTopLevelItem(node) + offset) : nullptr;
}

} // namespace

TreeNodeInfo NodeInfoOf(const QTreeWidgetItem *item)
{
    TreeNodeInfo info;
    info.key = NodeKeyOf(item);
    info.text = item->text(0);
    for (const QTreeWidgetItem *above = item->parent(); above; above = above->parent())
        info.ancestorKeys.append(NodeKeyOf(above));
    info.previousSiblingKey = NodeKeyOf(sibling(item, -1));
    info.nextSiblingKey = NodeKeyOf(sibling(item, +1));
    info.childCount = item->childCount();
    return info;
}

QString SiteTreeEditor::nodeMimeType()
{
    return QStringLiteral("application/x-vendrasel-node-key");
}

SiteTreeEditor::SiteTreeEditor(QTreeWidget *tree, Mode mode, SiteBookHost &host, QObject *parent)
    : QObject(parent), m_tree(tree), m_mode(mode), m_host(host)
{
    createMenu();
    // The menu opens on the right button's press, handled here; no second one on release.
    m_tree->setContextMenuPolicy(Qt::PreventContextMenu);
    m_tree->setDragEnabled(false);
    m_tree->viewport()->setAcceptDrops(true);
    m_tree->viewport()->installEventFilter(this);
}

QAction *SiteTreeEditor::addMenuEntry(const QString &name, const QString &caption)
{
    QAction *action = m_menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void SiteTreeEditor::createMenu()
{
    m_menu = new QMenu(m_tree);
    m_menu->setObjectName(QStringLiteral("mnuRC_TB1"));
    const QString openSite = QStringLiteral("mnuRC_TB1_OpenSite");
    connect(addMenuEntry(arrayName(openSite, 0), QStringLiteral("ページを開く(&O)")), &QAction::triggered,
            this, [this] {
                if (QTreeWidgetItem *node = m_tree->currentItem())
                    emit openSiteRequested(NodeKeyOf(node), node->text(0), false);
            });
    connect(addMenuEntry(arrayName(openSite, 1), QStringLiteral("新ウィンドウで開く(&N)")), &QAction::triggered,
            this, [this] {
                if (QTreeWidgetItem *node = m_tree->currentItem())
                    emit openSiteRequested(NodeKeyOf(node), node->text(0), true);
            });
    if (m_mode == Mode::Main) {
        connect(addMenuEntry(QStringLiteral("mnuRC_TB1_OpenInfoOnly"), QStringLiteral("サイト情報のみ開く(&I)")),
                &QAction::triggered, this, [this] {
                    if (QTreeWidgetItem *node = m_tree->currentItem())
                        emit openInfoOnlyRequested(NodeKeyOf(node));
                });
        m_menu->addSeparator();
        connect(addMenuEntry(QStringLiteral("mnuRC_TB1_ListSerch"), QStringLiteral("現在開いているサイトを探す(&S)")),
                &QAction::triggered, this, &SiteTreeEditor::findOpenSiteRequested);
    }
    m_menu->addSeparator();
    const QString add = QStringLiteral("mnuRC_TB1_Add");
    connect(addMenuEntry(arrayName(add, 0), QStringLiteral("フォルダの新規作成(&F)")), &QAction::triggered,
            this, &SiteTreeEditor::addFolder);
    connect(addMenuEntry(arrayName(add, 1), QStringLiteral("現在のページを追加(&A)")), &QAction::triggered,
            this, &SiteTreeEditor::addCurrentPage);
    m_menu->addSeparator();
    connect(addMenuEntry(QStringLiteral("mnuRC_TB1_NameChange"), QStringLiteral("名前の変更(&M)")),
            &QAction::triggered, this, &SiteTreeEditor::renameSelected);
    connect(addMenuEntry(QStringLiteral("mnuRC_TB1_Delete"), QStringLiteral("削除(&D)")),
            &QAction::triggered, this, &SiteTreeEditor::deleteSelected);
}

// ---- context menu ----

void SiteTreeEditor::showContextMenu(const QPoint &viewportPos)
{
    QTreeWidgetItem *node = m_tree->itemAt(viewportPos);
    if (node) {
        m_tree->setCurrentItem(node);
    } else {
        // Empty space: nothing is selected, so a new folder goes to the top level.
        m_tree->clearSelection();
        m_tree->setCurrentItem(nullptr);
    }
    enableMenuFor(node);
    m_menu->exec(m_tree->viewport()->mapToGlobal(viewportPos));
}

void SiteTreeEditor::enableMenuFor(const QTreeWidgetItem *node)
{
    const auto entry = [this](const QString &name) { return m_menu->findChild<QAction *>(name); };
    const bool hasPage = m_host.pages().currentPage() != nullptr;
    const bool onSite = node && !NodeKey::isFolder(NodeKeyOf(node));
    for (const QString &name : {QStringLiteral("mnuRC_TB1_OpenSite(0)"), QStringLiteral("mnuRC_TB1_OpenSite(1)"),
                                QStringLiteral("mnuRC_TB1_OpenInfoOnly")}) {
        if (QAction *action = entry(name))
            action->setEnabled(onSite);
    }
    entry(QStringLiteral("mnuRC_TB1_Add(0)"))->setEnabled(true);
    // The main window leaves it enabled on a node; adding then does nothing without a page.
    const bool onNodeInMain = m_mode == Mode::Main && node;
    entry(QStringLiteral("mnuRC_TB1_Add(1)"))->setEnabled(onNodeInMain || hasPage);
    entry(QStringLiteral("mnuRC_TB1_NameChange"))->setEnabled(node != nullptr);
    entry(QStringLiteral("mnuRC_TB1_Delete"))->setEnabled(node != nullptr);
    // Finding the open site needs a window that can search; until one listens, it is grey.
    if (QAction *find = entry(QStringLiteral("mnuRC_TB1_ListSerch")))
        find->setEnabled(isSignalConnected(QMetaMethod::fromSignal(&SiteTreeEditor::findOpenSiteRequested)));
}

std::optional<TreeNodeInfo> SiteTreeEditor::selectedInfo() const
{
    const QTreeWidgetItem *node = m_tree->currentItem();
    return node ? std::optional<TreeNodeInfo>(NodeInfoOf(node)) : std::nullopt;
}

// ---- new folder, new site ----

void SiteTreeEditor::addFolder()
{
    addEntry(false);
}

void SiteTreeEditor::addCurrentPage()
{
    addEntry(true);
}

void SiteTreeEditor::addEntry(bool site)
{
    QString address;
    QString pageTitle;
    if (site) {
        BrowserPage *page = m_host.pages().currentPage();
        if (!page)
            return;
        address = page->url();
        pageTitle = page->title();
    }
    const int target = TargetFolder(selectedInfo());
    const std::optional<QString> answer = site
        ? ui().inputBox(address + CrLf + QStringLiteral("サイト名を入力してください。"),
                        QStringLiteral("サイトの追加"), pageTitle)
        : ui().inputBox(QStringLiteral("作成するフォルダ名を入力してください。"),
                        QStringLiteral("フォルダの作成"), QStringLiteral("NewGroup"));
    if (!answer || answer->trimmed().isEmpty())
        return;
    SiteStore *store = m_host.siteStore();
    if (!store)
        return;
    const std::optional<TreeNode> node = site ? AddSite(*store, target, *answer, address)
                                              : AddFolder(*store, target, *answer);
    if (!node)
        return;
    AppendTreeNode(m_tree, *node);
    SelectNode(m_tree, node->key);
}

// ---- rename, delete ----

void SiteTreeEditor::renameSelected()
{
    const std::optional<TreeNodeInfo> node = selectedInfo();
    if (!node)
        return;
    const QString prompt = NodeKey::isUserFolder(node->key) ? QStringLiteral("フォルダ名を入力してください。")
                                                            : QStringLiteral("サイト名を入力してください。");
    const std::optional<QString> answer = ui().inputBox(prompt, QStringLiteral("名前の変更"), EntryName(*node));
    if (!answer || answer->trimmed().isEmpty())
        return;
    SiteStore *store = m_host.siteStore();
    if (!store || !RenameEntry(*store, node->key, *answer))
        return;
    if (QTreeWidgetItem *item = FindNode(m_tree, node->key))
        item->setText(0, RenamedText(NodeInfoOf(item), *answer));
}

void SiteTreeEditor::deleteSelected()
{
    const std::optional<TreeNodeInfo> node = selectedInfo();
    if (!node)
        return;
    const QString question = NodeKey::isUserFolder(node->key)
        ? EntryName(*node) + CrLf + CrLf + QStringLiteral("このフォルダ以下のデータは全て削除されます。") + CrLf
            + QStringLiteral("削除してもよろしいですか？")
        : node->text + CrLf + CrLf + QStringLiteral("このデータを削除してもよろしいですか？");
    if (ui().messageBox(question, QStringLiteral("削除確認"), UiServices::Icon::Warning,
                        UiServices::Buttons::OkCancel) != UiServices::Answer::Ok)
        return;
    WaitCursor wait;
    if (SiteStore *store = m_host.siteStore())
        DeleteEntry(*store, node->key);
    rebuild(SelectionAfterDelete(*node));
}

void SiteTreeEditor::rebuild(const QString &selectKey)
{
    SiteStore *store = m_host.siteStore();
    if (!store)
        return;
    // Frozen rather than hidden, so that the focus stays where it is.
    m_tree->setUpdatesEnabled(false);
    BuildSiteTree(m_tree, *store);
    if (!selectKey.isEmpty())
        SelectNode(m_tree, selectKey);
    m_tree->setUpdatesEnabled(true);
}

// ---- drag and drop ----

bool SiteTreeEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_tree->viewport())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::RightButton) {
            showContextMenu(press->position().toPoint());
            return true;
        }
        if (press->button() == Qt::LeftButton)
            dragSourcePressed(press->position().toPoint());
        break;
    }
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        if ((move->buttons() & Qt::LeftButton) && !m_dragSource.isEmpty()
            && (move->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            dragMoved();
            startDrag();
            return true;
        }
        break;
    }
    case QEvent::DragEnter: {
        auto *enter = static_cast<QDragEnterEvent *>(event);
        if (!enter->mimeData()->hasFormat(nodeMimeType()))
            return false;
        enter->acceptProposedAction();
        return true;
    }
    case QEvent::DragMove: {
        auto *move = static_cast<QDragMoveEvent *>(event);
        if (!move->mimeData()->hasFormat(nodeMimeType()))
            return false;
        dragOver(move->position().toPoint());
        move->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        setDropHighlight(QString());
        return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (!drop->mimeData()->hasFormat(nodeMimeType()))
            return false;
        dropped();
        drop->acceptProposedAction();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SiteTreeEditor::dragSourcePressed(const QPoint &viewportPos)
{
    m_pressPos = viewportPos;
    m_dragSource = NodeKeyOf(m_tree->itemAt(viewportPos));
}

void SiteTreeEditor::dragMoved()
{
    m_dragMark = true;
}

void SiteTreeEditor::startDrag()
{
    auto *drag = new QDrag(m_tree->viewport());
    auto *data = new QMimeData;
    data->setData(nodeMimeType(), m_dragSource.toUtf8());
    drag->setMimeData(data);
    if (QTreeWidgetItem *source = FindNode(m_tree, m_dragSource))
        drag->setPixmap(source->icon(0).pixmap(16, 16));
    drag->exec(Qt::MoveAction);
    drag->deleteLater();
    dragCompleted();
}

void SiteTreeEditor::dragOver(const QPoint &viewportPos)
{
    if (m_dragMark)
        setDropHighlight(NodeKeyOf(m_tree->itemAt(viewportPos)));
}

void SiteTreeEditor::setDropHighlight(const QString &key)
{
    if (key == m_dropTarget)
        return;
    if (QTreeWidgetItem *old = FindNode(m_tree, m_dropTarget)) {
        old->setData(0, Qt::BackgroundRole, QVariant());
        old->setData(0, Qt::ForegroundRole, QVariant());
    }
    m_dropTarget = key;
    if (QTreeWidgetItem *target = FindNode(m_tree, key)) {
        target->setBackground(0, m_tree->palette().brush(QPalette::Highlight));
        target->setForeground(0, m_tree->palette().brush(QPalette::HighlightedText));
    }
}

void SiteTreeEditor::dropped()
{
    m_dragMark = false;
    const QTreeWidgetItem *sourceItem = FindNode(m_tree, m_dragSource);
    const QTreeWidgetItem *targetItem = FindNode(m_tree, m_dropTarget);
    setDropHighlight(QString());
    if (!sourceItem)
        return;
    const TreeNodeInfo source = NodeInfoOf(sourceItem);
    const std::optional<TreeNodeInfo> target =
        targetItem ? std::optional<TreeNodeInfo>(NodeInfoOf(targetItem)) : std::nullopt;
    const DropCheck check = CheckDrop(source, target);
    if (check == DropCheck::Ignore)
        return;
    bool into = false;
    if (check == DropCheck::AskIntoOrBeside) {
        const QString question = QStringLiteral("はい　　→　　【") + target->text
            + QStringLiteral("】フォルダの中に移動します。") + CrLf
            + QStringLiteral("いいえ　→　　ここに移動します。(同じ階層)");
        into = ui().messageBox(question, QStringLiteral("フォルダの移動先を選択してください。"),
                               UiServices::Icon::None, UiServices::Buttons::YesNo)
            == UiServices::Answer::Yes;
    }
    SiteStore *store = m_host.siteStore();
    if (!store)
        return;
    switch (MoveEntry(*store, source, *target, into)) {
    case MoveOutcome::Moved:
        m_dragMark = true; // a move was written
        break;
    case MoveOutcome::DestinationIsSource:
        ui().messageBox(QStringLiteral("想定外のエラーが発生しました。"), QStringLiteral("想定外のエラー"),
                        UiServices::Icon::Critical);
        break;
    case MoveOutcome::Failed:
        break;
    }
}

void SiteTreeEditor::dragCompleted()
{
    if (m_dragMark) {
        WaitCursor wait;
        rebuild(m_dragSource);
    }
    m_dragSource.clear();
    m_dragMark = false;
}
