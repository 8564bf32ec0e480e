#include "shell/windows/frmToolBarCustom.h"

#include "app/uiservices.h"
#include "app/usersettings.h"
#include "app/windows/imagelist.h"
#include "shell/toolbarcustom.h"
#include "shell/toolbarlayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ToolbarCustom;

frmToolBarCustom::frmToolBarCustom(const QString &settingsPath, QWidget *parent)
    : QDialog(parent), m_settingsPath(settingsPath)
{
    setObjectName(QStringLiteral("frmToolBarCustom"));
    setWindowTitle(tr("ツールバーのカスタマイズ"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    m_treList = makeList(QStringLiteral("treList"));
    m_treUse = makeList(QStringLiteral("treUse"));

    auto *commands = new QVBoxLayout;
    const auto addCommand = [this, commands](int number, const QString &caption, void (frmToolBarCustom::*run)()) {
        auto *command = new QPushButton(caption, this);
        command->setObjectName(QStringLiteral("Command%1").arg(number));
        command->setAutoDefault(false);
        connect(command, &QPushButton::clicked, this, run);
        commands->addWidget(command);
    };
    addCommand(1, tr("追加→"), &frmToolBarCustom::AddButton);
    addCommand(2, tr("←外す"), &frmToolBarCustom::RemoveButton);
    commands->addSpacing(16);
    addCommand(3, tr("上へ"), &frmToolBarCustom::MoveButtonUp);
    addCommand(4, tr("下へ"), &frmToolBarCustom::MoveButtonDown);
    commands->addSpacing(16);
    addCommand(5, tr("リセット"), &frmToolBarCustom::ResetButtons);
    commands->addStretch();
    addCommand(6, tr("閉じる"), &QDialog::accept);

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("利用可能なツールバーボタン"), this), 0, 0);
    grid->addWidget(new QLabel(tr("現在のツールバーボタン"), this), 0, 2);
    grid->addWidget(m_treList, 1, 0);
    grid->addLayout(commands, 1, 1);
    grid->addWidget(m_treUse, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    ShowToolbarLists();
}

QTreeWidget *frmToolBarCustom::makeList(const QString &name)
{
    auto *list = new QTreeWidget(this);
    list->setObjectName(name);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->setFixedSize(260, 380);
    return list;
}

void frmToolBarCustom::addNode(QTreeWidget *list, int number, const QString &key, bool grey)
{
    auto *node = new QTreeWidgetItem(list, QStringList(Caption(number)));
    node->setData(0, KeyRole, key);
    const QString picture = Picture(number);
    if (!picture.isEmpty())
        node->setIcon(0, ImageList::icon(picture));
    if (grey)
        node->setForeground(0, QColor(128, 128, 128));
}

void frmToolBarCustom::ShowToolbarLists()
{
    m_current = CurrentList(UserSettings(m_settingsPath).text(Settings::Toolbar));
    m_available = AvailableList(m_current);
    // Frozen rather than hidden while filled, so that the focus stays where it is.
    for (QTreeWidget *list : {m_treList, m_treUse}) {
        list->setUpdatesEnabled(false);
        list->clear();
    }
    for (int number : m_available)
        addNode(m_treList, number, AvailableKey(number), false);
    for (int i = 0; i < m_current.size(); ++i)
        addNode(m_treUse, m_current[i], CurrentKey(m_current, i), ToolbarLayout::isFixed(m_current[i]));
    for (QTreeWidget *list : {m_treList, m_treUse})
        list->setUpdatesEnabled(true);
}

void frmToolBarCustom::store(const QList<int> &list)
{
    UserSettings(m_settingsPath).setText(Settings::Toolbar, ToSetting(list));
    ShowToolbarLists();
}

int frmToolBarCustom::indexOf(const QTreeWidget *list, const QTreeWidgetItem *node)
{
    return node ? list->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(node)) : -1;
}

void frmToolBarCustom::selectCurrent(int index)
{
    m_treUse->setFocus();
    if (QTreeWidgetItem *node = m_treUse->topLevelItem(index))
        m_treUse->setCurrentItem(node);
    else
        m_treUse->setCurrentItem(nullptr);
}

void frmToolBarCustom::selectAvailable(const QString &key)
{
    for (int i = 0; i < m_treList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *node = m_treList->topLevelItem(i);
        if (node->data(0, KeyRole).toString() == key)
            m_treList->setCurrentItem(node);
    }
}

void frmToolBarCustom::AddButton()
{
    for (QTreeWidget *list : {m_treUse, m_treList}) {
        if (!list->currentItem() && list->topLevelItemCount() > 0)
            list->setCurrentItem(list->topLevelItem(0));
    }
    const int after = indexOf(m_treUse, m_treUse->currentItem());
    const int availableIndex = indexOf(m_treList, m_treList->currentItem());
    if (availableIndex < 0)
        return;
    const int number = m_available[availableIndex];
    // The node to select afterwards: the separator again, else A's neighbour below or above.
    QString nextKey = AvailableKey(number);
    if (number != ToolbarLayout::SeparatorNumber) {
        const int neighbour = availableIndex + 1 < m_available.size() ? availableIndex + 1 : availableIndex - 1;
        nextKey = AvailableKey(m_available.value(neighbour));
    }
    store(Add(m_current, after, number));
    selectAvailable(nextKey);
    selectCurrent(after + 1);
}

void frmToolBarCustom::RemoveButton()
{
    const int index = indexOf(m_treUse, m_treUse->currentItem());
    if (index < 0)
        return;
    if (ToolbarLayout::isFixed(m_current[index])) {
        ui().messageBox(FixedButtonMessage(m_treUse->currentItem()->text(0)), FixedButtonTitle(),
                        UiServices::Icon::Warning);
        return;
    }
    const std::optional<QList<int>> list = Remove(m_current, index);
    if (!list)
        return;
    store(*list);
    selectCurrent(index < m_current.size() ? index : index - 1);
}

void frmToolBarCustom::MoveButtonUp()
{
    const int index = indexOf(m_treUse, m_treUse->currentItem());
    const std::optional<QList<int>> list = MoveUp(m_current, index);
    if (list)
        store(*list);
    selectCurrent(list ? index - 1 : index);
}

void frmToolBarCustom::MoveButtonDown()
{
    const int index = indexOf(m_treUse, m_treUse->currentItem());
    const std::optional<QList<int>> list = MoveDown(m_current, index);
    if (list)
        store(*list);
    selectCurrent(list ? index + 1 : index);
}

void frmToolBarCustom::ResetButtons()
{
    store(CurrentList(QString()));
}
