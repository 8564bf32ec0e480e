#include "shell/windows/mainwindowlayout.h"

#include "app/usersettings.h"
#include "app/windows/twips.h"
#include "shell/panesizes.h"
#include "shell/windows/frmLayout.h"
#include "shell/windows/mainpanes.h"
#include "shell/windows/maintoolbar.h"
#include "shell/windows/windowplacement.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace {

const QString LeftMenuKey = QStringLiteral("tchkLeftMenu");

} // namespace

MainWindowLayout::MainWindowLayout(QMainWindow &window, MainPanes &panes, MainToolbar &toolbar,
                                   UserSettings &settings)
    : QObject(&window), m_window(window), m_panes(panes), m_toolbar(toolbar), m_settings(settings)
{
    connect(&panes, &MainPanes::leftCloseClicked, this, &MainWindowLayout::CloseLeftPane);
}

// ---- settings ----

MainLayout::PaneSettings MainWindowLayout::readPaneSettings() const
{
    MainLayout::PaneSettings settings;
    settings.type = m_settings.text(Settings::LayoutType);
    settings.left = m_settings.flag(Settings::LeftArea);
    settings.bottom = m_settings.flag(Settings::BottomArea);
    settings.right = m_settings.flag(Settings::RightArea);
    settings.tabs = m_settings.flag(Settings::CenterAreaTab);
    settings.leftPage = m_settings.text(Settings::LeftPanel);
    return settings;
}

// ---- layout ----

void MainWindowLayout::LayOutMainWindow()
{
    MainLayout::PaneSettings settings = readPaneSettings();
    if (MainLayout::LeftPaneCloses(settings)) {
        m_settings.setFlag(Settings::LeftArea, false);
        settings.left = false;
    }
    pressLeftMenuToggles(settings);
    m_panes.LayOut(settings);
}

void MainWindowLayout::pressLeftMenuToggles(const MainLayout::PaneSettings &settings)
{
    for (const char *page : {"2", "3", "4"})
        if (QAction *toggle = m_toolbar.button(LeftMenuKey + page))
            toggle->setChecked(settings.left && settings.leftPage.trimmed() == page);
}

// ---- commands ----

void MainWindowLayout::LeftMenuCommand(const QString &page, bool pressed)
{
    m_settings.setFlag(Settings::LeftArea, pressed);
    m_settings.setText(Settings::LeftPanel, pressed ? page : QStringLiteral("0"));
    LayOutMainWindow();
}

void MainWindowLayout::SiteInfoAreaCommand(bool pressed)
{
    m_settings.setFlag(Settings::BottomArea, pressed);
    LayOutMainWindow();
}

void MainWindowLayout::WindowListCommand()
{
    m_settings.setFlag(Settings::RightArea, !m_panes.rightShown());
    m_settings.setFlag(Settings::CenterAreaTab, !m_panes.tabStripShown());
    LayOutMainWindow();
}

void MainWindowLayout::CloseLeftPane()
{
    m_settings.setFlag(Settings::LeftArea, false);
    for (const char *page : {"2", "3", "4"})
        if (QAction *toggle = m_toolbar.button(LeftMenuKey + page))
            toggle->setChecked(false);
    LayOutMainWindow();
}

void MainWindowLayout::ToggleLeftArea()
{
    if (m_panes.leftShown()) {
        CloseLeftPane();
        return;
    }
    m_settings.setFlag(Settings::LeftArea, true);
    LayOutMainWindow();
}

void MainWindowLayout::ToggleSiteInfoArea()
{
    QAction *sizeH = m_toolbar.button(QStringLiteral("tchkSizeH"));
    const bool pressed = !(sizeH && sizeH->isChecked());
    if (sizeH)
        sizeH->setChecked(pressed);
    SiteInfoAreaCommand(pressed);
}

void MainWindowLayout::ChooseLayout()
{
    frmLayout chooser(&m_window);
    const int chosen = chooser.GetEdit(m_settings.number(Settings::LayoutType));
    if (chosen >= 0) {
        m_settings.setNumber(Settings::LayoutType, chosen);
        for (const FlagSetting &pane : {Settings::LeftArea, Settings::BottomArea, Settings::RightArea,
                                        Settings::CenterAreaTab})
            m_settings.setFlag(pane, true);
        m_settings.setNumber(Settings::LeftPanel, 2);
        if (QAction *sizeH = m_toolbar.button(QStringLiteral("tchkSizeH")))
            sizeH->setChecked(true);
    }
    LayOutMainWindow();
}

void MainWindowLayout::AddViewMenuEntries(QMenu *view)
{
    const auto add = [&](const char *name, const QString &text, const QKeySequence &keys, auto slot) {
        QAction *action = view->addAction(text, keys, this, slot);
        action->setObjectName(QLatin1String(name));
        action->setShortcutContext(Qt::WindowShortcut);
    };
    add("mnuLeftArea", tr("お気に入りエリアの表示・非表示"), QKeySequence(Qt::CTRL | Qt::Key_Q),
        &MainWindowLayout::ToggleLeftArea);
    add("mnuBottomArea", tr("サイト情報エリアの表示・非表示"), QKeySequence(Qt::CTRL | Qt::Key_W),
        &MainWindowLayout::ToggleSiteInfoArea);
    add("mnuRightArea", tr("ウィンドウリストエリアの表示・非表示"), QKeySequence(Qt::CTRL | Qt::Key_E),
        &MainWindowLayout::WindowListCommand);
    view->addSeparator();
    add("mnuLayout", tr("画面レイアウトの変更(&V)"), QKeySequence(), &MainWindowLayout::ChooseLayout);
}

// ---- geometry ----

void MainWindowLayout::ApplySavedGeometry()
{
    const QSizeF screen = m_panes.screenTwips();
    // A capped size may have been saved with a fraction.
    const auto size = [this](const NumberSetting &setting) {
        return PaneSizes::FromSetting(m_settings.text(setting), setting.fallback);
    };
    m_panes.setPaneSizes(PaneSizes::ClampLeft(size(Settings::LeftAreaWidth), screen.width()),
                         PaneSizes::ClampBottom(size(Settings::BottomAreaHeight), screen.height()),
                         PaneSizes::ClampRight(size(Settings::RightAreaWidth), screen.width()));
    const QSize window(TwipsToPixels(size(Settings::MainWidth)), TwipsToPixels(size(Settings::MainHeight)));
    PrepareSavedPlacement(&m_window, window, m_settings.number(Settings::MainWindowState) == 2);
}

void MainWindowLayout::SaveMainWindowState()
{
    const QSizeF screen = m_panes.screenTwips();
    m_settings.setText(Settings::LeftAreaWidth,
                       PaneSizes::ToSetting(PaneSizes::ClampLeft(m_panes.leftWidth(), screen.width())));
    m_settings.setText(Settings::BottomAreaHeight,
                       PaneSizes::ToSetting(PaneSizes::ClampBottom(m_panes.bottomHeight(), screen.height())));
    m_settings.setText(Settings::RightAreaWidth,
                       PaneSizes::ToSetting(PaneSizes::ClampRight(m_panes.rightWidth(), screen.width())));
    const Qt::WindowStates state = m_window.windowState();
    if (state & Qt::WindowMinimized)
        return;
    m_settings.setNumber(Settings::MainWindowState, state & Qt::WindowMaximized ? 2 : 0);
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    m_settings.setNumber(Settings::MainWidth, PixelsToTwips(m_window.width()));
    m_settings.setNumber(Settings::MainHeight, PixelsToTwips(m_window.height()));
}
