#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <memory>

class AddressBar;
class BrowserWindow;
class BrowserWindows;
class CommandRegistry;
class MainToolbar;
class PageLoadWait;
class QAction;
class QPrinter;
class QWidget;

// The navigation commands of the current browser window, started from the toolbar, the
// menus and the address bar. A command that needs a window does
// nothing while none is current; browser failures are ignored.
class NavigationCommands : public QObject
{
    Q_OBJECT

public:
    enum class PrintCommand { PageSetup, PrintPreview, Print };

    // Dialogs open over dialogParent.
    NavigationCommands(BrowserWindows &windows, QWidget *dialogParent);
    ~NavigationCommands() override;

    void BrowseBack();
    void BrowseForward();
    void BrowseStop();
    void BrowseReload();
    // The product's start page; opens a window when none is current.
    void BrowseStartPage();
    // The home page of the Internet options; opens a window when none is current.
    void BrowseHomePage();
    void GoUpOneLevel(const QString &address);
    // Steps the number at the end of the address (see urlnumber.h) and, when navigate
    // is set and the address changed, opens the result in the current window.
    QString StepUrlNumber(int mode, const QString &address, bool navigate);
    // Hands the address bar's address to the translation page in a window of its own,
    // whose form opens the translation in a new window.
    void TranslatePage();
    // Searches Google for the cached copy of the current page.
    void OpenSearchCache();
    // Text size entry 0 (largest) to 4 (smallest): zooms the current window, marks the
    // entry and keeps it in setting.ini.
    void SetTextSize(int entry);
    void RunPrintCommand(PrintCommand command);
    void ShowPageProperties();
    void OpenInternetOptions();
    void EditAddressHistory();

    // Opens the address in the current window, creating one when none is current.
    void OpenInCurrentWindow(const QString &address);
    // Sets a field of a form of the search page in the current window and submits it,
    // opening the search page first when the window shows another page. Creates a
    // window when none is current. The search waits for the page without blocking and
    // is dropped when another page loads instead, the window or the main window goes,
    // or a newer search is started.
    void SubmitSearch(int form, const QString &field, const QString &text);
    void FocusCurrentWindow();
    // Whether a search still waits for the search page to load.
    bool searchWaiting() const { return !m_pendingSearch.isNull(); }

    // Registers the toolbar's page commands (back, forward, stop, reload, start and home
    // page, translation, up one level, the number steps) and the menu entries of the print,
    // Go and Tool menus. The up-one-level entries are those of the toolbar's menu.
    void RegisterCommands(CommandRegistry &commands, MainToolbar &toolbar);

    // The checkable entries of the text size menu.
    QAction *textSizeAction(int entry) const { return m_textSizeActions.at(size_t(entry)); }
    // Marks the saved text size entry without zooming (start-up).
    void RestoreTextSizeMark();

    // The address bar whose text the translation reads and whose list the history editor
    // refreshes.
    void setAddressBar(AddressBar *bar) { m_addressBar = bar; }
    AddressBar *addressBar() const { return m_addressBar; }

private:
    BrowserWindow *currentWindow() const;
    QString addressBarText() const;
    void submitForm(BrowserWindow *window, int form, const QString &field, const QString &value);
    // Closes the translation page's window, unless it went meanwhile, and keeps the
    // service's window in front.
    void closeTranslator(int translator, const QPointer<BrowserWindow> &window, int before);
    void stepAddressBarNumber(int mode);
    void markTextSize(int entry);
    void clearBrowsingHistories();
    QPrinter &printer();

    BrowserWindows &m_windows;
    QWidget *m_dialogParent;
    AddressBar *m_addressBar = nullptr;
    std::array<QAction *, 5> m_textSizeActions{};
    std::unique_ptr<QPrinter> m_printer;
    QPointer<PageLoadWait> m_pendingSearch;
};
