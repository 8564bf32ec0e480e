#include "shell/windows/maintoolbar.h"

#include "app/windows/imagelist.h"
#include "shell/toolbarlayout.h"
#include "shell/urlnumber.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace {

const QString UpDirKey = QStringLiteral("tdwnUpDir");
const QString UpDirEntryPrefix = QStringLiteral("tdwnUpDir_C");
// Narrower than this, the address bar wraps onto its own row.
constexpr int MinAddressBarWidth = 240;

QWidget *addressBarHost(const QString &name)
{
    auto *host = new QWidget;
    host->setObjectName(name);
    host->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *layout = new QHBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    return host;
}

} // namespace

MainToolbar::MainToolbar(QWidget *addressBar, QWidget *parent)
    : QToolBar(tr("ツールバー"), parent), m_addressBar(addressBar),
      m_placeholderHost(addressBarHost(QStringLiteral("tpchURLHost"))),
      m_rowHost(addressBarHost(QStringLiteral("tobURLHost"))),
      m_addressRow(new QToolBar(tr("アドレスバー"), this))
{
    setObjectName(QStringLiteral("tobMenu(0)"));
    setMovable(false);
    setFloatable(false);
    m_placeholderHost->layout()->addWidget(addressBar);
    m_placeholder = addWidget(m_placeholderHost);
    m_placeholder->setObjectName(QLatin1String(ToolbarLayout::PlaceholderKey));

    m_addressRow->setObjectName(QStringLiteral("tobURL"));
    m_addressRow->setMovable(false);
    m_addressRow->setFloatable(false);
    m_addressRow->addWidget(m_rowHost);
    m_addressRow->hide();
}

void MainToolbar::resizeEvent(QResizeEvent *event)
{
    QToolBar::resizeEvent(event);
    placeAddressBar();
}

// The address bar stays on the toolbar while the buttons leave it room, as a toolbar
// that wraps would place it.
void MainToolbar::placeAddressBar()
{
    const int placeholderWidth = m_placeholder->isVisible() ? m_placeholderHost->sizeHint().width() : 0;
    const int buttonsWidth = sizeHint().width() - placeholderWidth;
    const bool wrap = width() - buttonsWidth < MinAddressBarWidth;
    if (wrap == addressBarWrapped())
        return;
    moveAddressBar(wrap ? m_rowHost : m_placeholderHost);
    m_placeholder->setVisible(!wrap);
    m_addressRow->setVisible(wrap);
}

void MainToolbar::moveAddressBar(QWidget *host)
{
    const bool focused = m_addressBar->hasFocus();
    host->layout()->addWidget(m_addressBar);
    m_addressBar->show();
    if (focused)
        m_addressBar->setFocus();
}

void MainToolbar::BuildToolbar(const QString &setting)
{
    setUpdatesEnabled(false);
    removeButtons();
    for (int number : ToolbarLayout::toolbarNumbers(setting)) {
        if (number == ToolbarLayout::SeparatorNumber)
            insertSeparator(m_placeholder);
        else
            addButtons(number);
    }
    if (QAction *idPass = button(QStringLiteral("tcmdIDPass")))
        idPass->setEnabled(false); // until the shown site has an auto-input pattern
    if (QAction *upDir = button(UpDirKey))
        upDir->setEnabled(!upLevelEntries().isEmpty());
    setUpdatesEnabled(true);
    placeAddressBar();
}

void MainToolbar::removeButtons()
{
    for (QAction *action : actions()) {
        if (action == m_placeholder)
            continue;
        removeAction(action);
        delete action;
    }
    m_buttons.clear();
}

void MainToolbar::addButtons(int number)
{
    using ToolbarLayout::Style;
    for (const ToolbarLayout::Button &entry : ToolbarLayout::buttons(number)) {
        auto *action = new QAction(ImageList::icon(entry.picture), entry.tooltip, this);
        action->setObjectName(entry.key);
        action->setToolTip(entry.tooltip);
        action->setCheckable(entry.style == Style::Check);
        if (entry.style == Style::DropDown) {
            action->setMenu(menu(entry.key));
            fillFixedMenu(entry.key);
        }
        const QString key = entry.key;
        connect(action, &QAction::triggered, this, [this, key](bool pressed) { emit ButtonClick(key, pressed); });
        insertAction(m_placeholder, action);
        if (entry.style == Style::DropDown) {
            if (auto *tool = qobject_cast<QToolButton *>(widgetForAction(action)))
                tool->setPopupMode(QToolButton::MenuButtonPopup);
        }
        m_buttons[key] = action;
    }
}

QAction *MainToolbar::button(const QString &key) const
{
    const auto it = m_buttons.find(key);
    return it == m_buttons.end() ? nullptr : it->second;
}

QStringList MainToolbar::buttonKeys() const
{
    QStringList keys;
    for (const auto &[key, action] : m_buttons)
        keys.append(key);
    return keys;
}

QMenu *MainToolbar::menu(const QString &key)
{
    if (const auto it = m_menus.find(key); it != m_menus.end())
        return it->second;
    auto *dropDown = new QMenu(this);
    dropDown->setObjectName(key + QStringLiteral("Menu"));
    connect(dropDown, &QMenu::triggered, this, [this](QAction *entry) {
        emit ButtonMenuClick(entry->objectName(), entry->data().toString());
    });
    m_menus[key] = dropDown;
    return dropDown;
}

void MainToolbar::fillFixedMenu(const QString &key)
{
    const QList<ToolbarLayout::MenuEntry> entries = ToolbarLayout::fixedMenu(key);
    if (entries.isEmpty())
        return;
    QMenu *dropDown = menu(key);
    dropDown->clear();
    for (const ToolbarLayout::MenuEntry &entry : entries) {
        if (entry.key.isEmpty())
            dropDown->addSeparator();
        else
            addMenuEntry(dropDown, entry.key, entry.text, false);
    }
}

void MainToolbar::addMenuEntry(QMenu *dropDown, const QString &key, const QString &text, bool escape)
{
    // An address may hold "&", which a menu would take for a mnemonic.
    QString caption = text;
    if (escape)
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction *entry = dropDown->addAction(caption);
    entry->setObjectName(key);
    entry->setData(text);
}

void MainToolbar::BuildUpLevelMenu(const QString &address)
{
    QMenu *dropDown = menu(UpDirKey);
    dropDown->clear();
    const QStringList addresses = UpLevelAddresses(address);
    for (int k = 0; k < addresses.size(); ++k)
        addMenuEntry(dropDown, UpDirEntryPrefix + QString::number(k + 1), addresses[k], true);
    if (QAction *upDir = button(UpDirKey))
        upDir->setEnabled(!addresses.isEmpty());
}

QStringList MainToolbar::upLevelEntries() const
{
    QStringList texts;
    const auto it = m_menus.find(UpDirKey);
    if (it == m_menus.end())
        return texts;
    for (const QAction *entry : it->second->actions())
        if (entry->objectName().startsWith(UpDirEntryPrefix))
            texts.append(entry->data().toString());
    return texts;
}
