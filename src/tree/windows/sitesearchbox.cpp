#include "tree/windows/sitesearchbox.h"

#include "app/windows/historylist.h"
#include "tree/windows/modTreeList.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

QTreeWidgetItem *lastInDisplayOrder(QTreeWidget *tree)
{
    QTreeWidgetItem *last = tree->topLevelItem(tree->topLevelItemCount() - 1);
    while (last && last->childCount() > 0)
        last = last->child(last->childCount() - 1);
    return last;
}

bool nodeMatches(const QTreeWidgetItem *node, const SiteSearchQuery &query)
{
    if (node->type() == SiteTreeItem::ItemType)
        return query.matchesLowered(static_cast<const SiteTreeItem *>(node)->searchText());
    return query.matches(node->text(0));
}

// The iterator walks the display order, collapsed folders included, in constant time a step.
QTreeWidgetItem *findFrom(QTreeWidget *tree, QTreeWidgetItem *selected, SearchDirection direction,
                          const SiteSearchQuery &query)
{
    const bool down = direction == SearchDirection::Down;
    QTreeWidgetItem *start = selected ? selected : (down ? tree->topLevelItem(0) : lastInDisplayOrder(tree));
    QTreeWidgetItemIterator it(start);
    if (selected)
        down ? ++it : --it;
    for (; *it; down ? ++it : --it) {
        if (nodeMatches(*it, query))
            return *it;
    }
    return nullptr;
}

} // namespace

SiteSearchBox::SiteSearchBox(QTreeWidget *tree, const QString &historyPath, std::function<bool()> treeShown,
                             QWidget *parent)
    : QWidget(parent), m_tree(tree), m_historyPath(historyPath), m_treeShown(std::move(treeShown))
{
    setObjectName(QStringLiteral("fraSerch"));
    m_cboSerch = new QComboBox(this);
    m_cboSerch->setObjectName(QStringLiteral("cboSerch"));
    m_cboSerch->setEditable(true);
    m_cboSerch->setInsertPolicy(QComboBox::NoInsert);
    m_cboSerch->setDuplicatesEnabled(true);
    m_cboSerch->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cboSerch->setMinimumContentsLength(8);
    m_cboSerch->setToolTip(tr("Enterで下検索　Shift+Enterで上検索"));
    m_cboSerch->installEventFilter(this);
    connect(m_cboSerch, &QComboBox::activated, this,
            [this](int index) { ChooseHistoryEntry(m_cboSerch->itemText(index)); });

    m_optAnd = new QRadioButton(QStringLiteral("AND"), this);
    m_optAnd->setObjectName(QStringLiteral("optSerch(0)"));
    m_optAnd->setChecked(true);
    m_optOr = new QRadioButton(QStringLiteral("OR"), this);
    m_optOr->setObjectName(QStringLiteral("optSerch(1)"));

    auto *down = new QPushButton(tr("下検索"), this);
    down->setObjectName(QStringLiteral("cmdSerch(0)"));
    connect(down, &QPushButton::clicked, this, [this] { SearchTree(SearchDirection::Down); });
    auto *up = new QPushButton(tr("上検索"), this);
    up->setObjectName(QStringLiteral("cmdSerch(1)"));
    connect(up, &QPushButton::clicked, this, [this] { SearchTree(SearchDirection::Up); });

    // In a narrow pane the buttons give up some of their padding before the options
    // lose their text.
    for (QPushButton *button : {down, up})
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 6);

    auto *options = new QHBoxLayout;
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(m_optAnd);
    options->addSpacing(4); // keeps "AND" apart from the next option's circle
    options->addWidget(m_optOr);
    options->addStretch();
    options->addWidget(down);
    options->addWidget(up);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_cboSerch);
    layout->addLayout(options);
}

void SiteSearchBox::LoadHistory()
{
    LoadHistoryList(m_cboSerch, m_historyPath);
}

void SiteSearchBox::SizeHistoryDropDown()
{
    ::SizeHistoryDropDown(m_cboSerch);
}

SearchMode SiteSearchBox::mode() const
{
    return m_optOr->isChecked() ? SearchMode::Or : SearchMode::And;
}

bool SiteSearchBox::SearchTree(SearchDirection direction)
{
    if ((m_treeShown && !m_treeShown()) || m_tree->topLevelItemCount() == 0)
        return false;
    const SiteSearchQuery query(m_cboSerch->currentText().trimmed(), mode());
    if (query.isEmpty())
        return false;
    QTreeWidgetItem *found = findFrom(m_tree, m_tree->currentItem(), direction, query);
    if (!found)
        return false;
    SelectItem(m_tree, found);
    return true;
}

void SiteSearchBox::EnterSearch(SearchDirection direction)
{
    AddHistoryEntry(m_cboSerch, m_historyPath, m_cboSerch->currentText().trimmed());
    SearchTree(direction);
}

void SiteSearchBox::ChooseHistoryEntry(const QString &entry)
{
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    AddHistoryEntry(m_cboSerch, m_historyPath, entry.trimmed());
    m_cboSerch->setEditText(m_cboSerch->itemText(0));
    SearchTree(SearchDirection::Down);
}

bool SiteSearchBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cboSerch && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            EnterSearch(key->modifiers() & Qt::ShiftModifier ? SearchDirection::Up : SearchDirection::Down);
            return true;
        }
    } else if (watched == m_cboSerch && event->type() == QEvent::FocusIn) {
        SizeHistoryDropDown();
    }
    return QWidget::eventFilter(watched, event);
}
