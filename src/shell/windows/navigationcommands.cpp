#include "shell/windows/navigationcommands.h"

#include "app/modDecrear.h"
#include "app/usersettings.h"
#include "shell/addressentry.h"
#include "page/browserpage.h"
#include "shell/endpoints.h"
#include "shell/formsubmit.h"
#include "shell/pageproperties.h"
#include "shell/textsize.h"
#include "shell/urlnumber.h"
#include "shell/windows/addressbar.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/frmEditURLHistory.h"
#include "shell/windows/frmInternetOptions.h"
#include "shell/windows/frmMain.h"
#include "shell/windows/frmPageProperties.h"

#include <QAction>
#include <QEventLoop>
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

// Addresses as a browser window reports them.
QString normalised(const QString &address)
{
    return QUrl::fromUserInput(address).toString();
}

} // namespace

NavigationCommands::NavigationCommands(frmMain &main) : QObject(&main), m_main(main)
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

BrowserWindow *NavigationCommands::currentWindow() const
{
    return m_main.browserWindow(m_main.CurrentWindow());
}

QString NavigationCommands::addressBarText() const
{
    return m_main.addressBar() ? m_main.addressBar()->currentText() : QString();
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
    m_main.OpenAddress(address);
}

void NavigationCommands::FocusCurrentWindow()
{
    if (BrowserWindow *window = currentWindow())
        window->setFocus();
}

bool NavigationCommands::waitForLoad(BrowserWindow *window, const QString &address)
{
    if (!window)
        return false;
    const QString expected = normalised(address);
    QPointer<BrowserWindow> guard = window;
    bool loaded = false;
    QEventLoop loop;
    connect(window, &QWebEngineView::loadFinished, &loop, [&](bool ok) {
        if (ok && guard && guard->LocationURL() == expected) {
            loaded = true;
            loop.quit();
        }
    });
    connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    QTimer::singleShot(PageLoadTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    return loaded && guard;
}

bool NavigationCommands::submitForm(BrowserWindow *window, int form, const QString &field, const QString &value)
{
    if (!window || !window->browserPage())
        return false;
    return window->browserPage()->runScript(SubmitFormScript(form, field, value)).toBool();
}

void NavigationCommands::SubmitSearch(int form, const QString &field, const QString &text)
{
    const QString searchPage = Endpoints::searchPage();
    BrowserWindow *window = currentWindow();
    if (!window || window->LocationURL() != normalised(searchPage)) {
        OpenInCurrentWindow(searchPage); // creates the window when none is current
        window = currentWindow();
        if (!waitForLoad(window, searchPage))
            return;
    }
    submitForm(window, form, field, text);
}

void NavigationCommands::TranslatePage()
{
    if (!currentWindow())
        return;
    const QString address = addressBarText();
    const int before = m_main.CurrentWindow();
    const int translator = m_main.NewBrowserWindow();
    const QString translatePage = Endpoints::translatePage();
    if (BrowserWindow *window = m_main.browserWindow(translator))
        window->Navigate2(translatePage);
    if (waitForLoad(m_main.browserWindow(translator), translatePage))
        submitForm(m_main.browserWindow(translator), 0, QStringLiteral("wb_url"), address);
    WaitWithEvents(TranslateSubmitWaitMs);
    const int opened = m_main.CurrentWindow();
    m_main.CloseBrowserWindow(translator);
    // The service's window may not have finished loading yet, so the activation order
    // does not know it; keep it in front rather than the page it translates.
    if (opened != before && opened != translator && m_main.BrowserWindowExists(opened))
        m_main.ActivateWindow(opened);
}

void NavigationCommands::OpenSearchCache()
{
    if (m_main.CurrentWindow() <= 0 || !currentWindow())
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
        QPageSetupDialog dialog(&printer(), &m_main);
        dialog.exec();
        break;
    }
    case PrintCommand::PrintPreview: {
        QPrintPreviewDialog dialog(&printer(), &m_main);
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
        QPrintDialog dialog(&printer(), &m_main);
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
    frmPageProperties dialog(properties, &m_main);
    dialog.exec();
}

void NavigationCommands::clearBrowsingHistories()
{
    for (int index : m_main.windowSet().loadedWindows())
        if (BrowserWindow *window = m_main.browserWindow(index))
            window->history()->clear();
    if (BrowserWindow *spare = m_main.browserWindow(0)) {
        spare->history()->clear();
        spare->page()->profile()->clearAllVisitedLinks();
    }
}

void NavigationCommands::OpenInternetOptions()
{
    BrowserWindow *spare = m_main.browserWindow(0);
    BrowserWindow *window = currentWindow();
    frmInternetOptions dialog(window ? window->LocationURL() : QString(),
                              spare ? spare->page()->profile() : nullptr,
                              [this] { clearBrowsingHistories(); }, &m_main);
    dialog.exec();
}

void NavigationCommands::EditAddressHistory()
{
    const QString path = UserPaths::urlHistory(Session::current().userId);
    {
        frmEditURLHistory editor(path, &m_main);
        editor.exec();
    }
    if (AddressBar *bar = m_main.addressBar())
        bar->LoadHistory();
}
