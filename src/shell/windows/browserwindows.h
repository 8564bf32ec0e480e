#pragma once

#include "page/currentpage.h"
#include "shell/browserwindowset.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

class BrowserWindow;
class QStackedWidget;
class QWebEngineProfile;


// The main window's browser windows: the index to window map, the current window
// (`CurrentWindow`, -1 when none), opening, switching and closing, and the hidden spare
// window 0. Windows show in the centre stack, whose page 0 stands in while none is
// current. Events of the current window are passed on as signals for the chrome around it.
class BrowserWindows : public QObject, public CurrentPage
{
    Q_OBJECT

public:
    BrowserWindows(QWebEngineProfile *profile, QStackedWidget *centre, QObject *parent = nullptr);
    ~BrowserWindows() override;

    // Creates the spare window and a first window, current, showing the address.
    void start(const QString &address);

    int CurrentWindow() const { return m_currentWindow; }
    int NewBrowserWindow();
    bool BrowserWindowExists(int index) const;
    void CloseBrowserWindow(int index);
    int CountBrowserWindows() const;
    // Brings window index to the front and makes it current.
    void ActivateWindow(int index);
    // Shows the spare window 0 and makes it current.
    void ShowSpareWindow();
    // Opens an address in the current window, or in a new one when asked or when none is current.
    void OpenAddress(const QString &address, bool newWindow = false);
    // Rebuilds the rows of the window list (listChanged) and gives the current window the focus.
    void RefreshWindowList();
    void focusCurrentWindow();

    BrowserWindow *browserWindow(int index) const;
    BrowserWindow *currentWindow() const { return browserWindow(m_currentWindow); }
    const BrowserWindowSet &windowSet() const { return m_windows; }
    // What is remembered of the current window; nullptr when none is current.
    const BrowserWindowState *currentState();
    // The window's title, or its address while it has none.
    QString windowText(int index) const;
    // Hides every window (the main window is closing).
    void hideAll();
    // Deletes every window, closed ones included; pages must go before the profile they
    // were made with.
    void deleteWindows();

    // Asked before a page opens a window of its own; true lets the program ask the user.
    void setConfirmNewWindows(std::function<bool()> confirm) { m_confirmNewWindows = std::move(confirm); }
    // The widget that holds the focus for a moment, so that focusing a window always
    // moves the focus into it.
    void setFocusParking(QWidget *widget) { m_focusParking = widget; }

    // CurrentPage
    BrowserPage *currentPage() const override;
    void openAddress(const QString &address, bool newWindow = false) override { OpenAddress(address, newWindow); }
    void openNewWindow() override;
    void showSpareWindow() override { ShowSpareWindow(); }

signals:
    // CurrentWindow changed.
    void currentChanged(int index);
    // The rows of the window list were rebuilt (RefreshWindowList).
    void listChanged();
    // Events of the current window.
    void statusTextChanged(const QString &text);
    void progressChanged(int progress, int maximum);
    void historyStateChanged(bool canGoBack, bool canGoForward);
    void secureLockChanged(bool secure);
    void addressChanged(const QString &address);
    // A page finished loading in a window other than the spare; the window list is
    // refreshed by then. Sent from the event loop after the page's own signals, so that
    // its handlers may wait.
    void documentComplete(int index, const QString &url);

private:
    BrowserWindow *createBrowserWindow(int index);
    void connectBrowserEvents(BrowserWindow *window);
    BrowserWindow *openPopupWindow();
    void setCurrent(int index);
    void bringToFront(int index);
    // The window list's rows and activation order, the focus left where it is.
    void refreshRows();
    // False when this object went during the spare window's wait.
    bool closeSpareWindow();

    void onStatusTextChange(int index, const QString &text);
    void onProgressChange(int index, int progress, int maximum);
    void onCommandStateChange(int index, int command, bool enable);
    void onTitleChange(int index, const QString &text);
    void onSecureLockIcon(int index, int level);
    void onBeforeNavigate(int index, const QString &url);
    void onDocumentComplete(int index, const QString &url);

    QWebEngineProfile *m_profile;
    QPointer<QStackedWidget> m_centre;
    QPointer<QWidget> m_focusParking;
    std::function<bool()> m_confirmNewWindows;

    BrowserWindowSet m_windows;
    std::map<int, QPointer<BrowserWindow>> m_webMain;
    int m_currentWindow = -1;
    bool m_spareVisible = false;
};
