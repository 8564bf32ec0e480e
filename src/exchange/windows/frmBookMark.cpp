#include "exchange/windows/frmBookMark.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "app/windows/imagelist.h"
#include "app/windows/twips.h"
#include "exchange/importwriter.h"
#include "exchange/windows/importprogress.h"
#include "store/sitestore.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int KeyRole = Qt::UserRole + 1;

QLabel *wrappedLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

frmBookMark::frmBookMark(const QByteArray &siteBookKey, Source source, std::optional<ImportNode> tree,
                         QWidget *parent)
    : QDialog(parent), m_source(source)
{
    setObjectName(QStringLiteral("frmBookMark"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const bool favorites = source == Source::Favorites;
    setWindowTitle(favorites ? tr("お気に入りのインポート") : tr("ブックマークのインポート"));

    m_treBookMark = new QTreeWidget;
    m_treBookMark->setObjectName(QStringLiteral("treBookMark"));
    m_treBookMark->setHeaderHidden(true);
    m_treBookMark->setMinimumWidth(TwipsToPixels(5895));
    connect(m_treBookMark, &QTreeWidget::itemChanged, this, &frmBookMark::applyCheck);
    connect(m_treBookMark, &QTreeWidget::itemExpanded, this,
            [](QTreeWidgetItem *item) { item->setIcon(0, ImageList::icon(QStringLiteral("FOpen"))); });
    connect(m_treBookMark, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem *item) { item->setIcon(0, ImageList::icon(QStringLiteral("FClose"))); });

    m_cmdInport = new QPushButton(tr("インポートする"));
    m_cmdInport->setObjectName(QStringLiteral("cmdInport"));
    m_cmdInport->setAutoDefault(false);
    connect(m_cmdInport, &QPushButton::clicked, this, &frmBookMark::ImportChecked);
    m_command1 = new QPushButton(tr("戻る"));
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setAutoDefault(false);
    connect(m_command1, &QPushButton::clicked, this, &QDialog::reject);
    m_prgState = new QProgressBar;
    m_prgState->setObjectName(QStringLiteral("prgState"));

    auto *panel = new QVBoxLayout;
    panel->addStretch();
    panel->addWidget(wrappedLabel(QStringLiteral("lblInfo(0)"),
                                  favorites ? tr("インターネットエクスプローラのお気に入りに登録されているサイトをインポートできます。")
                                            : tr("ブラウザ（Chromium、Firefox など）から書き出したブックマークファイルのサイトをインポートできます。")));
    panel->addWidget(wrappedLabel(QStringLiteral("lblInfo(1)"),
                                  tr("←のリストから、インポート対象のサイトにチェックをいれてください。チェックの入っていないサイトは登録しません。")));
    panel->addWidget(m_cmdInport);
    panel->addWidget(m_command1);
    panel->addWidget(m_prgState);
    panel->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, TwipsToPixels(360), 0);
    layout->setSpacing(TwipsToPixels(360));
    layout->addWidget(m_treBookMark, 1);
    layout->addLayout(panel);
    resize(TwipsToPixels(9600), TwipsToPixels(5400));

    const Session &session = Session::current();
    m_store = SiteStore::Open(UserPaths::siteDatabase(session.userId), siteBookKey);
    m_treBookMark->hide();
    {
        WaitCursor wait;
        LoadFavoritesTree(favorites ? ::LoadFavoritesTree(FavoritesFolder()) : std::move(tree));
    }
    m_treBookMark->show();
}

frmBookMark::~frmBookMark() = default;

bool frmBookMark::GetInport()
{
    m_result = false;
    exec();
    return m_result;
}

void frmBookMark::LoadFavoritesTree(const std::optional<ImportNode> &tree)
{
    m_tree = tree;
    const QSignalBlocker quiet(m_treBookMark);
    m_treBookMark->clear();
    if (!m_tree)
        return;
    QTreeWidgetItem *root = addNode(*m_tree, nullptr);
    root->setExpanded(true);
    root->setIcon(0, ImageList::icon(QStringLiteral("FOpen")));
}

QTreeWidgetItem *frmBookMark::addNode(const ImportNode &node, QTreeWidgetItem *parent)
{
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_treBookMark);
    item->setText(0, node.text);
    item->setData(0, KeyRole, node.key);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    item->setIcon(0, ImageList::icon(node.isFolder() ? QStringLiteral("FClose") : QStringLiteral("Site")));
    for (const ImportNode &child : node.children)
        addNode(child, item);
    return item;
}

// A folder passes its state to everything below it; ticking ticks every folder above.
void frmBookMark::applyCheck(QTreeWidgetItem *item)
{
    if (m_applyingCheck || !item)
        return;
    m_applyingCheck = true;
    const Qt::CheckState state = item->checkState(0);
    setSubtreeCheck(item, state);
    if (state == Qt::Checked)
        for (QTreeWidgetItem *above = item->parent(); above; above = above->parent())
            above->setCheckState(0, Qt::Checked);
    m_applyingCheck = false;
}

void frmBookMark::setSubtreeCheck(QTreeWidgetItem *item, Qt::CheckState state)
{
    for (int i = 0; i < item->childCount(); ++i) {
        item->child(i)->setCheckState(0, state);
        setSubtreeCheck(item->child(i), state);
    }
}

void frmBookMark::copyChecks(const QTreeWidgetItem *item, ImportNode &node) const
{
    node.checked = item->checkState(0) == Qt::Checked;
    for (int i = 0; i < item->childCount() && i < node.children.size(); ++i)
        copyChecks(item->child(i), node.children[i]);
}

void frmBookMark::ImportChecked()
{
    QTreeWidgetItem *root = m_treBookMark->topLevelItemCount() > 0 ? m_treBookMark->topLevelItem(0) : nullptr;
    if (!root || !m_tree || root->checkState(0) != Qt::Checked) {
        ui().messageBox(tr("追加するデータが選択されていません。\n\nツリーリストにチェックを入れて下さい。"),
                        tr("登録できません"), UiServices::Icon::Warning);
        return;
    }
    if (ui().messageBox(ImportTexts::confirmStart(), ImportTexts::confirmStartTitle(), UiServices::Icon::None,
                        UiServices::Buttons::YesNo)
        != UiServices::Answer::Yes)
        return;
    ImportNode ticked = *m_tree;
    copyChecks(root, ticked);
    if (!writeImport(ticked))
        return;
    m_result = true;
    accept();
}

bool frmBookMark::writeImport(const ImportNode &root)
{
    if (!m_store) {
        ui().messageBox(ImportTexts::noDatabase(), ImportTexts::refusedTitle(), UiServices::Icon::Critical);
        return false;
    }
    m_importing = true;
    m_cmdInport->setEnabled(false);
    m_command1->setEnabled(false);
    bool written = false;
    {
        WaitCursor wait;
        ImportProgress progress(m_prgState, CountTicked(root) + 1);
        ImportWriter writer(*m_store);
        ImportTreeRules rules;
        rules.rootName = m_source == Source::Favorites ? FavoritesRootName(QDate::currentDate())
                                                       : BookmarksRootName(QDate::currentDate());
        rules.keepEmptyFolders = m_source == Source::BookmarksFile;
        written = ImportTickedTree(writer, root, rules, progress.callback()) && writer.commit();
    }
    m_importing = false;
    m_cmdInport->setEnabled(true);
    m_command1->setEnabled(true);
    if (!written)
        ui().messageBox(ImportTexts::rolledBack(), ImportTexts::refusedTitle(), UiServices::Icon::Critical);
    return written;
}

void frmBookMark::closeEvent(QCloseEvent *event)
{
    // Closing half-way would leave the transaction to an object being destroyed.
    if (m_importing)
        event->ignore();
    else
        QDialog::closeEvent(event);
}
