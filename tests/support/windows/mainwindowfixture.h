#pragma once

#include "support/httpserver.h"
#include "support/scriptedui.h"
#include "support/tempsitebook.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class frmMain;

// A real main window for one test, set up in steps so that a test can add its own
// between them (its pages, its sites, more settings):
//   createUser(), showAreasAtStart(), startServer(), installUi(), openWindow().
// Destroying the fixture takes everything down in the reverse order.
class MainWindowFixture
{
public:
    static const QString UserId; // "tester"

    enum class Activation { Shown, Active };

    MainWindowFixture() = default;
    ~MainWindowFixture();
    MainWindowFixture(const MainWindowFixture &) = delete;
    MainWindowFixture &operator=(const MainWindowFixture &) = delete;

    // A new site book for the user, who becomes the session's user with its settings file.
    bool createUser();
    // Writes "1" under [FormSize] for each area, so the window shows those panes at start,
    // and the site tree as the left pane's page.
    void showAreasAtStart(const QStringList &areas = allAreas());
    static QStringList allAreas(); // LeftArea, BottomArea, RightArea, CenterAreaTab
    // Starts the page server on the loopback address.
    bool startServer();
    // Forgets the calls and queued answers of an earlier test, then installs the dialogs
    // until the fixture goes.
    void installUi(ScriptedUi &ui);
    // A new main window, not shown; an earlier one is closed first.
    frmMain *createWindow();
    // A new main window, shown, and made the active one for tests that need the keyboard
    // focus; true once it is on screen and its first browser window shows in the caption.
    bool openWindow(Activation activation = Activation::Shown);

    TempSiteBook &book() { return *m_book; }
    HttpServer &server() { return *m_server; }
    frmMain *window() const { return m_window; }
    QString settingsPath() const;
    // The server's address for the path, as text.
    QString page(const QString &path, HttpServer::Host host = HttpServer::Host::Ip) const;

private:
    bool waitForFirstWindow();

    std::unique_ptr<TempSiteBook> m_book;
    std::unique_ptr<HttpServer> m_server;
    std::unique_ptr<ScopedUi> m_scopedUi;
    QPointer<frmMain> m_window;
};
