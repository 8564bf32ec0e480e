#include "shell/windows/navigationcommands.h"

#include "app/modDecrear.h"
#include "app/windows/commandregistry.h"
#include "app/usersettings.h"
#include "shell/addressentry.h"
#include "page/browserpage.h"
#include "shell/endpoints.h"
#include "shell/formsubmit.h"
#include "shell/pageaddress.h"
#include "shell/pageproperties.h"
#include "shell/textsize.h"
#include "shell/urlnumber.h"
#include "shell/windows/addressbar.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmEditURLHistory.h"
#include "shell/windows/frmInternetOptions.h"
#include "shell/windows/frmPageProperties.h"
#include "shell/windows/maintoolbar.h"
#include "shell/windows/pageloadwait.h"

#include <QAction>
#include <QEventLoop>
#include <QHash>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineProfile>

namespace {

// How long a command waits for the search or translation page to load before it gives up;
// generous, since a busy machine can take seconds to bring up a page.
constexpr int PageLoadTimeoutMs = 20000;
// Time the translation page gets to open the service's window before it is closed.
constexpr int TranslateSubmitWaitMs = 500;

const QString TextSizeCaptions[TextSize::Entries] = {
    QStringLiteral("最大(&G)"), QStringLiteral("大(&L)"), QStringLiteral("中(&M)"),
    QStringLiteral("小(&S)"), QStringLiteral("最小(&A)")};

// Drop-down entries of the number buttons and the stepping mode each one runs.
const QHash<QString, int> &stepModes()
{
    static const QHash<QString, int> modes = {
        {QStringLiteral("tdwnURLPlus_C2"), 2},   {QStringLiteral("tdwnURLPlus_C3"), 3},
        {QStringLiteral("tdwnURLMinus_C1"), 11}, {QStringLiteral("tdwnURLMinus_C2"), 12},
        {QStringLiteral("tdwnURLMinus_C3"), 13}, {QStringLiteral("tdwnURLMinus_C4"), 14},
    };
    return modes;
}

} // namespace

NavigationCommands::NavigationCommands(BrowserWindows &windows, QWidget *dialogParent)
    : QObject(dialogParent), m_windows(windows), m_dialogParent(dialogParent)
{
    for (int entry = 0; entry < TextSize::Entries; ++entry) {
        auto *action = new QAction(TextSizeCaptions[entry], this);
        action->setObjectName(QStringLiteral("mnuTextSize(%1)").arg(entry));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, entry] { SetTextSize(entry); });
        m_textSizeActions[size_t(entry)] = action;
    }
}

NavigationCommands::~NavigationCommands() = default;

void NavigationCommands::RegisterCommands(CommandRegistry &commands, MainToolbar &toolbar)
{
    const auto canGo = [this](bool back) {
        const BrowserWindowState *state = m_windows.currentState();
        return state && (back ? state->CanGoBack : state->CanGoForward);
    };
    commands.add(QStringLiteral("tdwnBrowBack"), [this] { BrowseBack(); }, [canGo] { return canGo(true); });
    commands.add(QStringLiteral("tdwnBrowNext"), [this] { BrowseForward(); }, [canGo] { return canGo(false); });
    commands.add(QStringLiteral("tcmdBrowStop"), [this] { BrowseStop(); });
    commands.add(QStringLiteral("tcmdBrowReload"), [this] { BrowseReload(); });
    commands.add(QStringLiteral("tcmdBrowHome"), [this] { BrowseStartPage(); });
    commands.add(QStringLiteral("tcmdBrowHome2"), [this] { BrowseHomePage(); });
    commands.add(QStringLiteral("tcmdEngToJpn"), [this] { TranslatePage(); });

    QPointer<MainToolbar> bar = &toolbar;
    commands.add(
        QStringLiteral("tdwnUpDir"),
        [this, bar] {
            const QStringList entries = bar ? bar->upLevelEntries() : QStringList();
            if (!entries.isEmpty())
                GoUpOneLevel(entries.first());
        },
        [bar] { return bar && !bar->upLevelEntries().isEmpty(); });
    commands.addEntries(QStringLiteral("tdwnUpDir"), [this](const QString &, const QString &text) { GoUpOneLevel(text); });
    commands.add(QStringLiteral("tdwnURLPlus"), [this] { stepAddressBarNumber(0); });
    commands.add(QStringLiteral("tdwnURLMinus"), [this] { stepAddressBarNumber(10); });
    const auto stepEntry = [this](const QString &entryKey, const QString &) {
        if (const auto mode = stepModes().constFind(entryKey); mode != stepModes().constEnd() && m_addressBar)
            StepUrlNumber(*mode, m_addressBar->currentText(), true);
    };
    commands.addEntries(QStringLiteral("tdwnURLPlus"), stepEntry);
    commands.addEntries(QStringLiteral("tdwnURLMinus"), stepEntry);

    commands.add(QStringLiteral("mnuPageSetup"), [this] { RunPrintCommand(PrintCommand::PageSetup); });
    commands.add(QStringLiteral("mnuPrintPreview"), [this] { RunPrintCommand(PrintCommand::PrintPreview); });
    commands.add(QStringLiteral("mnuPrint"), [this] { RunPrintCommand(PrintCommand::Print); });
    commands.add(QStringLiteral("mnuProperty"), [this] { ShowPageProperties(); });
    commands.add(QStringLiteral("mnuGoogleCache"), [this] { OpenSearchCache(); });
    commands.add(QStringLiteral("mnuInternetOption"), [this] { OpenInternetOptions(); });
    commands.add(QStringLiteral("mnuEditURLHistory"), [this] { EditAddressHistory(); });
}

void NavigationCommands::stepAddressBarNumber(int mode)
{
    if (m_windows.CurrentWindow() == -1 || !m_addressBar)
        return;
    StepUrlNumber(mode, m_addressBar->currentText(), true);
}

BrowserWindow *NavigationCommands::currentWindow() const
{
    return m_windows.currentWindow();
}

QString NavigationCommands::addressBarText() const
{
    return m_addressBar ? m_addressBar->currentText() : QString();
}

void NavigationCommands::BrowseBack()
{
    if (BrowserWindow *window = currentWindow())
        window->back();
}

void NavigationCommands::BrowseForward()
{
    if (BrowserWindow *window = currentWindow())
        window->forward();
}

void NavigationCommands::BrowseStop()
{
    if (BrowserWindow *window = currentWindow())
        window->stop();
}

void NavigationCommands::BrowseReload()
{
    if (BrowserWindow *window = currentWindow())
        window->reload();
}

void NavigationCommands::BrowseStartPage()
{
    OpenInCurrentWindow(Endpoints::startPage());
}

void NavigationCommands::BrowseHomePage()
{
    OpenInCurrentWindow(Endpoints::homePage());
}

void NavigationCommands::GoUpOneLevel(const QString &address)
{
    if (BrowserWindow *window = currentWindow())
        window->Navigate2(address);
}

QString NavigationCommands::StepUrlNumber(int mode, const QString &address, bool navigate)
{
    const QString stepped = ::StepUrlNumber(mode, address);
    if (stepped != address && navigate)
        GoUpOneLevel(stepped);
    return stepped;
}

void NavigationCommands::OpenInCurrentWindow(const QString &address)
{
    m_windows.OpenAddress(address);
}

void NavigationCommands::FocusCurrentWindow()
{
    if (BrowserWindow *window = currentWindow())
        window->setFocus();
}

void NavigationCommands::submitForm(BrowserWindow *window, int form, const QString &field, const QString &value)
{
    if (window && window->browserPage())
        window->browserPage()->runScriptAsync(SubmitFormScript(form, field, value), [](const QJsonValue &) {});
}

void NavigationCommands::SubmitSearch(int form, const QString &field, const QString &text)
{
    // A newer search replaces one still waiting for its page; never both are submitted.
    delete m_pendingSearch;
    const QString searchPage = Endpoints::searchPage();
    BrowserWindow *window = currentWindow();
    if (window && SameAddress(searchPage, window->LocationURL())) {
        submitForm(window, form, field, text);
        return;
    }
    if (!window) {
        m_windows.openNewWindow();
        window = currentWindow();
        if (!window)
            return;
    }
    m_pendingSearch = new PageLoadWait(window, searchPage, PageLoadTimeoutMs, this);
    connect(m_pendingSearch, &PageLoadWait::loaded, this,
            [this, form, field, text](BrowserWindow *loaded) { submitForm(loaded, form, field, text); });
    window->Navigate2(searchPage);
}

void NavigationCommands::TranslatePage()
{
    if (!currentWindow())
        return;
    const QString address = addressBarText();
    const int before = m_windows.CurrentWindow();
    const int translator = m_windows.NewBrowserWindow();
    BrowserWindow *window = m_windows.browserWindow(translator);
    if (!window)
        return;
    const QString translatePage = Endpoints::translatePage();
    const QPointer<BrowserWindow> translatorWindow = window;
    const auto close = [this, translator, translatorWindow, before] {
        closeTranslator(translator, translatorWindow, before);
    };
    auto *wait = new PageLoadWait(window, translatePage, PageLoadTimeoutMs, this);
    connect(wait, &PageLoadWait::loaded, this, [this, address, close](BrowserWindow *loaded) {
        submitForm(loaded, 0, QStringLiteral("wb_url"), address);
        QTimer::singleShot(TranslateSubmitWaitMs, this, close);
    });
    connect(wait, &PageLoadWait::gaveUp, this, close);
    window->Navigate2(translatePage);
}

void NavigationCommands::closeTranslator(int translator, const QPointer<BrowserWindow> &window, int before)
{
    // Closed by hand meanwhile: its index may already belong to a newer window.
    if (!window || m_windows.browserWindow(translator) != window)
        return;
    const int opened = m_windows.CurrentWindow();
    m_windows.CloseBrowserWindow(translator);
    // The service's window may not have finished loading yet, so the activation order
    // does not know it; keep it in front rather than the page it translates.
    if (opened != before && opened != translator && m_windows.BrowserWindowExists(opened))
        m_windows.ActivateWindow(opened);
}

void NavigationCommands::OpenSearchCache()
{
    if (m_windows.CurrentWindow() <= 0 || !currentWindow())
        return;
    const SearchForm google = SearchForm::google();
    SubmitSearch(google.form, google.field, QStringLiteral("cache:") + currentWindow()->LocationURL());
}

void NavigationCommands::markTextSize(int entry)
{
    for (QAction *action : m_textSizeActions)
        action->setChecked(false);
    if (entry >= 0 && entry < TextSize::Entries)
        m_textSizeActions[size_t(entry)]->setChecked(true);
}

void NavigationCommands::SetTextSize(int entry)
{
    BrowserWindow *window = currentWindow();
    if (!window || entry < 0 || entry >= TextSize::Entries) {
        // A click on a menu entry toggled its mark; put the saved state back.
        RestoreTextSizeMark();
        return;
    }
    markTextSize(-1);
    window->setZoomFactor(TextSize::zoomFactor(entry));
    markTextSize(entry);
    UserSettings::current().setNumber(Settings::TextSizeEntry, entry);
}

void NavigationCommands::RestoreTextSizeMark()
{
    const auto entry = TextSize::fromSetting(UserSettings::current().text(Settings::TextSizeEntry));
    markTextSize(entry.value_or(-1));
}

QPrinter &NavigationCommands::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void NavigationCommands::RunPrintCommand(PrintCommand command)
{
    QPointer<BrowserWindow> window = currentWindow();
    if (!window)
        return;
    switch (command) {
    case PrintCommand::PageSetup: {
        QPageSetupDialog dialog(&printer(), m_dialogParent);
        dialog.exec();
        break;
    }
    case PrintCommand::PrintPreview: {
        QPrintPreviewDialog dialog(&printer(), m_dialogParent);
        dialog.setObjectName(QStringLiteral("dlgPrintPreview"));
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [window](QPrinter *target) {
            if (!window)
                return;
            // The preview paints synchronously; the page prints asynchronously.
            QEventLoop loop;
            connect(window, &QWebEngineView::printFinished, &loop, &QEventLoop::quit);
            connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
            window->print(target);
            loop.exec();
        });
        dialog.exec();
        break;
    }
    case PrintCommand::Print: {
        QPrintDialog dialog(&printer(), m_dialogParent);
        if (dialog.exec() == QDialog::Accepted && window)
            window->print(&printer());
        break;
    }
    }
}

void NavigationCommands::ShowPageProperties()
{
    QPointer<BrowserWindow> window = currentWindow();
    if (!window)
        return;
    PageProperties properties = PageProperties::fromJson(window->browserPage()->runScript(PageProperties::script()));
    if (!window)
        return;
    if (properties.address.isEmpty()) {
        properties.address = window->LocationURL();
        properties.title = window->title();
    }
    frmPageProperties dialog(properties, m_dialogParent);
    dialog.exec();
}

void NavigationCommands::clearBrowsingHistories()
{
    for (int index : m_windows.windowSet().loadedWindows())
        if (BrowserWindow *window = m_windows.browserWindow(index))
            window->history()->clear();
    if (BrowserWindow *spare = m_windows.browserWindow(0)) {
        spare->history()->clear();
        spare->page()->profile()->clearAllVisitedLinks();
    }
}

void NavigationCommands::OpenInternetOptions()
{
    BrowserWindow *spare = m_windows.browserWindow(0);
    BrowserWindow *window = currentWindow();
    frmInternetOptions dialog(window ? window->LocationURL() : QString(),
                              spare ? spare->page()->profile() : nullptr,
                              [this] { clearBrowsingHistories(); }, m_dialogParent);
    dialog.exec();
}

void NavigationCommands::EditAddressHistory()
{
    const QString path = UserPaths::urlHistory(Session::current().userId);
    {
        frmEditURLHistory editor(path, m_dialogParent);
        editor.exec();
    }
    if (m_addressBar)
        m_addressBar->LoadHistory();
}
