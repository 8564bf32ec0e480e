#pragma once

#include <QObject>

#include <array>
#include <memory>

class BrowserWindow;
class QAction;
class QPrinter;
class frmMain;

// The navigation commands of the main window's current browser window, started from
// the toolbar, the menus and the address bar. A command that needs a window does
// nothing while none is current; browser failures are ignored.
class NavigationCommands : public QObject
{
    Q_OBJECT

public:
    enum class PrintCommand { PageSetup, PrintPreview, Print };

    explicit NavigationCommands(frmMain &main);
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
    // window when none is current.
    void SubmitSearch(int form, const QString &field, const QString &text);
    void FocusCurrentWindow();

    // The checkable entries of the text size menu.
    QAction *textSizeAction(int entry) const { return m_textSizeActions.at(size_t(entry)); }
    // Marks the saved text size entry without zooming (start-up).
    void RestoreTextSizeMark();

private:
    BrowserWindow *currentWindow() const;
    QString addressBarText() const;
    // Waits until the window has loaded the address, at most a few seconds.
    bool waitForLoad(BrowserWindow *window, const QString &address);
    bool submitForm(BrowserWindow *window, int form, const QString &field, const QString &value);
    void markTextSize(int entry);
    void clearBrowsingHistories();
    QPrinter &printer();

    frmMain &m_main;
    std::array<QAction *, 5> m_textSizeActions{};
    std::unique_ptr<QPrinter> m_printer;
};
