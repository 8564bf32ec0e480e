/*
 * Keeps the browser windows by index, records which one is current, and places them in the centre
 * stack. Each window is made by createBrowserWindow, which wires its signals to the on… handlers;
 * these update that window's state in m_windows and pass on only the current window's events as
 * signals. Index 0 is the spare window: start creates it hidden and outside the stack,
 * bringToFront adds it when first shown, and closing it blanks and removes it rather than deleting
 * it. Closing any other window deletes it and then makes current the most recently activated
 * window, the spare, or none (stack page 0). m_webMain holds QPointers, so a deleted window reads
 * as absent.
 */
#include "shell/windows/browserwindows.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "shell/windows/browserwindow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>

namespace {
// The spare window gets this long to let go of its page before it hides.
constexpr int SpareBlankWaitMs = 500;

// Keystrokes meant for a text box of ours (a password typed into the site panel, say)
// must not land in a page that happens to finish loading.
bool focusIsInOurTextBox()
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return false;
    if (qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QTextEdit *>(focus)
        || qobject_cast<const QPlainTextEdit *>(focus) || qobject_cast<const QAbstractSpinBox *>(focus))
        return true;
    // Only an editable combo box counts; a read-only one takes no typing.
    const auto *combo = qobject_cast<const QComboBox *>(focus);
    return combo && combo->isEditable();
}
} // namespace

BrowserWindows::BrowserWindows(QWebEngineProfile *profile, QStackedWidget *centre, QObject *parent)
    : QObject(parent), m_profile(profile), m_centre(centre)
{
}

BrowserWindows::~BrowserWindows() = default;

void BrowserWindows::deleteWindows()
{
    // The map is cleared first so that lookups find nothing while windows go. Then every
    // BrowserWindow child of the stack is deleted, including the spare and windows still waiting
    // on deleteLater.
    m_webMain.clear();
    if (m_centre)
        qDeleteAll(m_centre->findChildren<BrowserWindow *>());
}

void BrowserWindows::start(const QString &address)
{
    m_windows = BrowserWindowSet();
    // The spare is made first and is kept hidden and out of the stack until bringToFront adds it.
    m_webMain[0] = createBrowserWindow(0);
    m_spareVisible = false;
    setCurrent(NewBrowserWindow());
    m_windows.clearActivationOrder();
    currentWindow()->Navigate2(address);
}

BrowserWindow *BrowserWindows::createBrowserWindow(int index)
{
    // Parented to the stack so that deleteWindows finds it through findChildren even while it is
    // not one of the stack's pages.
    auto *window = new BrowserWindow(index, m_profile, m_centre);
    window->hide(); // until it joins the centre area
    // Every window's new-window requests go through openPopupWindow, whichever window opens them.
    window->setNewWindowHandler([this](BrowserWindow *) { return openPopupWindow(); });
    connectBrowserEvents(window);
    return window;
}

void BrowserWindows::connectBrowserEvents(BrowserWindow *window)
{
    connect(window, &BrowserWindow::StatusTextChange, this, &BrowserWindows::onStatusTextChange);
    connect(window, &BrowserWindow::ProgressChange, this, &BrowserWindows::onProgressChange);
    connect(window, &BrowserWindow::CommandStateChange, this, &BrowserWindows::onCommandStateChange);
    connect(window, &BrowserWindow::TitleChange, this, &BrowserWindows::onTitleChange);
    connect(window, &BrowserWindow::SetSecureLockIcon, this, &BrowserWindows::onSecureLockIcon);
    connect(window, &BrowserWindow::BeforeNavigate2, this, &BrowserWindows::onBeforeNavigate);
    connect(window, &BrowserWindow::DocumentComplete, this, &BrowserWindows::onDocumentComplete);
    connect(window, &BrowserWindow::WindowClosing, this, &BrowserWindows::CloseBrowserWindow,
            Qt::QueuedConnection); // never destroy a page inside its own signal
}

void BrowserWindows::setCurrent(int index)
{
    // Choosing the already current window emits nothing, so currentChanged reports only real
    // changes.
    if (index == m_currentWindow)
        return;
    m_currentWindow = index;
    emit currentChanged(index);
}

int BrowserWindows::NewBrowserWindow()
{
    // The index is taken and marked loaded in m_windows before the window exists, so the state and
    // the map share the same index.
    const int index = m_windows.nextFreeIndex();
    m_windows.load(index);
    BrowserWindow *window = createBrowserWindow(index);
    m_webMain[index] = window;
    m_centre->addWidget(window);
    // The new window shows in the stack but is not made current here; callers do that with
    // setCurrent.
    m_centre->setCurrentWidget(window);
    return index;
}

void BrowserWindows::openNewWindow()
{
    setCurrent(NewBrowserWindow());
}

bool BrowserWindows::BrowserWindowExists(int index) const
{
    const auto it = m_webMain.find(index);
    // A map entry whose QPointer went null, because its window was deleted, counts as absent.
    return it != m_webMain.end() && !it->second.isNull();
}

BrowserWindow *BrowserWindows::browserWindow(int index) const
{
    const auto it = m_webMain.find(index);
    return it == m_webMain.end() ? nullptr : it->second.data();
}

BrowserPage *BrowserWindows::currentPage() const
{
    BrowserWindow *window = currentWindow();
    return window ? window->browserPage() : nullptr;
}

int BrowserWindows::CountBrowserWindows() const
{
    return m_windows.count();
}

const BrowserWindowState *BrowserWindows::currentState()
{
    return m_currentWindow < 0 ? nullptr : &m_windows.state(m_currentWindow);
}

QString BrowserWindows::windowText(int index) const
{
    BrowserWindow *window = browserWindow(index);
    if (!window)
        return QString();
    const QString title = window->title().trimmed();
    // The title is tested trimmed but returned untrimmed: "   " gives the address, while " News "
    // gives " News ".
    return title.isEmpty() ? window->LocationURL() : window->title();
}

void BrowserWindows::bringToFront(int index)
{
    BrowserWindow *window = browserWindow(index);
    if (!window)
        return;
    // The spare joins the stack only the first time it is shown, and m_spareVisible records that
    // it now counts as a shown window.
    if (index == 0 && m_centre->indexOf(window) < 0) {
        m_centre->addWidget(window);
        m_spareVisible = true;
    }
    m_centre->setCurrentWidget(window);
}

void BrowserWindows::focusCurrentWindow()
{
    // Parking the focus first takes it out of the window, so the setFocus below is a real change
    // even if the window already had the focus.
    if (m_focusParking)
        m_focusParking->setFocus();
    if (BrowserWindow *window = currentWindow())
        window->setFocus();
}

bool BrowserWindows::closeSpareWindow()
{
    // A QPointer is used because the wait below runs events, and the spare may be deleted during
    // it.
    if (QPointer<BrowserWindow> spare = browserWindow(0)) {
        spare->Navigate2(QStringLiteral("about:blank"));
        QPointer<BrowserWindows> self(this);
        WaitWithEvents(SpareBlankWaitMs);
        // The main window may have closed during the wait, taking everything with it.
        if (!self)
            return false;
        // Both are checked again after the wait, since either may have gone meanwhile.
        if (spare && m_centre) {
            m_centre->removeWidget(spare);
            spare->hide();
        }
    }
    // Also reached when no spare exists at all.
    m_spareVisible = false;
    return true;
}

void BrowserWindows::CloseBrowserWindow(int index)
{
    // Window 0 is never deleted here. Other windows are hidden and left to deleteLater, then
    // dropped from the map and unloaded from the set.
    if (index != 0 && BrowserWindowExists(index)) {
        BrowserWindow *window = browserWindow(index);
        m_centre->removeWidget(window);
        window->hide();
        window->deleteLater();
        m_webMain.erase(index);
        m_windows.unload(index);
    }
    // False means this object was destroyed during the spare's wait, so none of its members may be
    // touched.
    if (index == 0 && !closeSpareWindow())
        return;
    // Closing the last ordinary window makes the spare current if it is showing. Otherwise the
    // current index becomes -1, stack page 0 shows, and the focus is left alone.
    if (m_windows.count() == 0) {
        if (!m_spareVisible) {
            setCurrent(-1);
            m_centre->setCurrentIndex(0);
            RefreshWindowList();
            return;
        }
        setCurrent(0);
        bringToFront(0);
    } else {
        // Otherwise the remaining window that was activated most recently becomes current.
        setCurrent(m_windows.mostRecentlyActivated());
        bringToFront(m_currentWindow);
    }
    focusCurrentWindow();
    RefreshWindowList();
}

void BrowserWindows::ShowSpareWindow()
{
    // bringToFront runs first, so the spare is already in the stack when currentChanged fires.
    bringToFront(0);
    setCurrent(0);
}

void BrowserWindows::ActivateWindow(int index)
{
    if (!BrowserWindowExists(index))
        return;
    bringToFront(index);
    setCurrent(index);
    RefreshWindowList();
}

void BrowserWindows::OpenAddress(const QString &address, bool newWindow)
{
    // With no current window there is nowhere to load, so a new window is always made.
    if (newWindow || m_currentWindow == -1)
        setCurrent(NewBrowserWindow());
    if (BrowserWindow *window = currentWindow())
        window->Navigate2(address);
}

BrowserWindow *BrowserWindows::openPopupWindow()
{
    // The user is asked only when a callback is set and it returns true; with no callback, every
    // popup opens without asking.
    if (m_confirmNewWindows && m_confirmNewWindows()) {
        const auto answer = ui().messageBox(
            tr("新しいウィンドウが開かれようとしています。") + QStringLiteral("\r\n") + tr("ページを開きますか？"),
            tr("新しいウィンドウ"), UiServices::Icon::Warning, UiServices::Buttons::OkCancel);
        if (answer != UiServices::Answer::Ok)
            return nullptr;
    }
    // The new window becomes current, and the engine loads the popup's page into the view
    // returned.
    setCurrent(NewBrowserWindow());
    return currentWindow();
}

void BrowserWindows::RefreshWindowList()
{
    refreshRows();
    // The focus moves only while a window is current.
    if (m_currentWindow >= 0)
        focusCurrentWindow();
}

void BrowserWindows::refreshRows()
{
    // Rows are rebuilt before listChanged so listeners read the new rows; the activation order is
    // then refreshed with the current window.
    m_windows.refreshRows();
    emit listChanged();
    m_windows.refreshActivationOrder(m_currentWindow);
}

void BrowserWindows::hideAll()
{
    // Null pointers belong to windows already deleted and are skipped.
    for (auto &[index, window] : m_webMain)
        if (window)
            window->hide();
}

// ---- events of the browser windows ----

void BrowserWindows::onStatusTextChange(int index, const QString &text)
{
    if (index == m_currentWindow)
        emit statusTextChanged(text);
}

void BrowserWindows::onProgressChange(int index, int progress, int maximum)
{
    // A report whose maximum is 0 or less is not passed on.
    if (index == m_currentWindow && maximum > 0)
        emit progressChanged(progress, maximum);
}

void BrowserWindows::onCommandStateChange(int index, int command, bool enable)
{
    // The state is kept for every window, not only the current one, so switching windows shows
    // that window's own back and forward state.
    BrowserWindowState &state = m_windows.state(index);
    // Any other command number changes nothing and emits nothing.
    if (command == 1)
        state.CanGoForward = enable;
    else if (command == 2)
        state.CanGoBack = enable;
    else
        return;
    if (index == m_currentWindow)
        emit historyStateChanged(state.CanGoBack, state.CanGoForward);
}

void BrowserWindows::onTitleChange(int index, const QString &text)
{
    // Only the current window's title is recorded.
    if (index == m_currentWindow)
        m_windows.state(index).WindowTitle = text;
}

void BrowserWindows::onSecureLockIcon(int index, int level)
{
    m_windows.state(index).SecureLock = level == 6;
    if (index == m_currentWindow)
        emit secureLockChanged(level == 6);
}

void BrowserWindows::onBeforeNavigate(int index, const QString &url)
{
    // Only the current window speaks for the address bar.
    if (index == m_currentWindow)
        emit addressChanged(url);
}

void BrowserWindows::onDocumentComplete(int index, const QString &url)
{
    // The spare's loads, including its about:blank, are ignored, as are events from a window
    // already dropped from the map.
    if (index == 0 || !BrowserWindowExists(index))
        return;
    if (index == m_currentWindow)
        emit addressChanged(url);
    // The stored address is the view's current URL, read now, not the one carried by the signal.
    m_windows.state(index).WindowUrl = browserWindow(index)->LocationURL();
    refreshRows();
    // Its handlers wait for scripts, during which the main window may close and take the
    // page with it; so they run once the page has left its own signal, which must never
    // see its page deleted.
    QMetaObject::invokeMethod(
        this,
        [this, index, url] {
            // Checked again because the window may close before the queued call runs.
            if (BrowserWindowExists(index))
                emit documentComplete(index, url);
        },
        Qt::QueuedConnection);
    // The page takes the focus only from a page or from nothing the user types into.
    if (!focusIsInOurTextBox())
        focusCurrentWindow();
}
