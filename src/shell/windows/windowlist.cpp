#include "shell/windows/windowlist.h"

#include "app/usersettings.h"
#include "app/windows/commandregistry.h"
#include "app/windows/imagelist.h"
#include "app/windows/plaintooltip.h"
#include "app/windows/twips.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"

#include <QEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTableWidget>

namespace {

const QString TabKeyPrefix = QStringLiteral("tabWinList_C");
const QString MenuKeyPrefix = QStringLiteral("tdwnWinList_C");

// Menus and tabs read "&" as a shortcut marker; page titles mean it literally.
QString escapedLabel(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

WindowList::WindowList(BrowserWindows &windows, QMenu *windowMenu, QObject *parent)
    : QObject(parent), m_windows(windows), m_windowMenu(windowMenu)
{
    createTabStrip();
    createGrid();
    connect(&windows, &BrowserWindows::listChanged, this, &WindowList::rebuild);
}

void WindowList::createTabStrip()
{
    m_tabMenu = new QTabBar;
    m_tabMenu->setObjectName(QStringLiteral("tabMenu"));
    m_tabMenu->setExpanding(false);
    m_tabMenu->setUsesScrollButtons(true);
    m_tabMenu->setElideMode(Qt::ElideRight);
    m_tabMenu->setDrawBase(false);
    m_tabMenu->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tabMenu->installEventFilter(this);
    connect(m_tabMenu, &QTabBar::currentChanged, this, &WindowList::onTabChanged);
    connect(m_tabMenu, &QWidget::customContextMenuRequested, this, &WindowList::onTabContextMenu);
}

void WindowList::createGrid()
{
    m_msgWindowList = new QTableWidget(0, 3);
    m_msgWindowList->setObjectName(QStringLiteral("msgWindowList"));
    m_msgWindowList->horizontalHeader()->hide();
    m_msgWindowList->verticalHeader()->hide();
    m_msgWindowList->verticalHeader()->setDefaultSectionSize(TwipsToPixels(300));
    m_msgWindowList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_msgWindowList->setSelectionMode(QAbstractItemView::NoSelection);
    m_msgWindowList->setShowGrid(false);
    m_msgWindowList->setColumnHidden(2, true);
    m_msgWindowList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_msgWindowList->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_msgWindowList->setColumnWidth(1, TwipsToPixels(300));
    m_msgWindowList->setMouseTracking(true);
    // Presses are taken from the viewport: only the left button switches or closes.
    m_gridViewport = m_msgWindowList->viewport();
    m_gridViewport->installEventFilter(this);
}

void WindowList::registerCommands(CommandRegistry &commands)
{
    commands.addEntries(QStringLiteral("tdwnWinList"), [this](const QString &entryKey, const QString &) {
        bool numeric = false;
        const int index = entryKey.mid(MenuKeyPrefix.size()).toInt(&numeric);
        if (entryKey.startsWith(MenuKeyPrefix) && numeric)
            m_windows.ActivateWindow(index);
    });
}

bool WindowList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabMenu && event->type() == QEvent::Resize)
        fitTabs();
    if (event->type() == QEvent::MouseButtonPress && m_gridViewport && watched == m_gridViewport) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QModelIndex cell = m_msgWindowList->indexAt(press->position().toPoint());
        if (press->button() == Qt::LeftButton && cell.isValid())
            onGridPressed(cell.row(), cell.column());
        return true; // the grid has no selection, editing or menu of its own
    }
    return QObject::eventFilter(watched, event);
}

void WindowList::rebuild()
{
    m_msgWindowList->hide();
    fillGrid();
    fillTabsAndMenu();
    fitTabs();
    m_msgWindowList->show();
}

void WindowList::fillGrid()
{
    const QList<int> &rows = m_windows.windowSet().rows();
    m_msgWindowList->clearContents();
    m_msgWindowList->setRowCount(int(rows.size()));
    const QIcon close = ImageList::icon(QStringLiteral("CloseBtn"));
    const QColor buttonFace = m_msgWindowList->palette().color(QPalette::Button);
    for (int row = 0; row < rows.size(); ++row) {
        const int index = rows[row];
        auto *text = new QTableWidgetItem(m_windows.windowText(index));
        text->setToolTip(PlainToolTip(text->text()));
        text->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        text->setBackground(index == m_windows.CurrentWindow() ? QColor(255, 255, 0) : buttonFace);
        auto *closeCell = new QTableWidgetItem(close, QString());
        closeCell->setToolTip(tr("閉じる"));
        closeCell->setTextAlignment(Qt::AlignCenter);
        m_msgWindowList->setItem(row, 0, text);
        m_msgWindowList->setItem(row, 1, closeCell);
        m_msgWindowList->setItem(row, 2, new QTableWidgetItem(QString::number(index)));
    }
}

void WindowList::fillTabsAndMenu()
{
    m_windowMenu->clear();
    m_tabClickEnabled = false;
    while (m_tabMenu->count() > 0)
        m_tabMenu->removeTab(0);
    const int current = m_windows.CurrentWindow();
    for (int index : m_windows.windowSet().rows()) {
        const QString text = m_windows.windowText(index);
        const QString label = escapedLabel(text);
        QAction *entry = m_windowMenu->addAction(label);
        entry->setObjectName(MenuKeyPrefix + QString::number(index));
        entry->setEnabled(index != current);
        const int tab = m_tabMenu->addTab(label);
        m_tabMenu->setTabData(tab, TabKeyPrefix + QString::number(index));
        m_tabMenu->setTabToolTip(tab, PlainToolTip(text));
        if (index == current)
            m_tabMenu->setCurrentIndex(tab);
    }
    m_tabClickEnabled = true;
}

void WindowList::fitTabs()
{
    if (!m_tabMenu->isVisible() || !UserSettings::current().flag(Settings::CenterAreaTab))
        return;
    const int width = FitTabWidth(PixelsToTwips(m_tabMenu->width()), m_tabMenu->count());
    if (width > 0)
        m_tabMenu->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; }").arg(TwipsToPixels(width)));
}

void WindowList::closeCurrentWindow()
{
    // The spare window 0 is never closed from here.
    if (m_windows.CurrentWindow() > 0)
        m_windows.CloseBrowserWindow(m_windows.CurrentWindow());
}

void WindowList::onTabChanged(int tab)
{
    if (!m_tabClickEnabled || tab < 0)
        return;
    const QString key = m_tabMenu->tabData(tab).toString();
    if (key.startsWith(TabKeyPrefix))
        m_windows.ActivateWindow(key.mid(TabKeyPrefix.size()).toInt());
}

void WindowList::onTabContextMenu(const QPoint &pos)
{
    const int tab = m_tabMenu->tabAt(pos);
    if (tab >= 0)
        m_tabMenu->setCurrentIndex(tab);
    QMenu menu(m_tabMenu);
    menu.setObjectName(QStringLiteral("mnuRC_Tab"));
    QAction *close = menu.addAction(tr("閉じる(&C)"));
    if (menu.exec(m_tabMenu->mapToGlobal(pos)) == close)
        closeCurrentWindow();
}

void WindowList::onGridPressed(int row, int column)
{
    const QTableWidgetItem *indexCell = m_msgWindowList->item(row, 2);
    bool numeric = false;
    const int index = indexCell ? indexCell->text().toInt(&numeric) : 0;
    if (!numeric)
        return;
    if (column == 0) {
        m_windows.ActivateWindow(index);
        if (BrowserWindow *window = m_windows.browserWindow(index))
            window->setFocus();
        else
            m_windows.CloseBrowserWindow(index);
    } else if (column == 1) {
        m_windows.CloseBrowserWindow(index);
    }
}
