#pragma once

#include <QJsonValue>
#include <QStringList>
#include <QUrl>

class BrowserPage;

// One browser engine behind the page interface, for the tests that every engine must
// pass alike: it opens pages, and does to them what only a test does.
class PageEngine
{
public:
    virtual ~PageEngine() = default;

    // Gets the engine ready (starts an outside browser); false on failure.
    virtual bool start() = 0;
    // A new page showing the address once loaded; nullptr on failure. The engine owns it.
    virtual BrowserPage *open(const QUrl &url) = 0;
    // Closes what shows the page (view, browser tab); the page object stays.
    virtual void closeShownPage() = 0;
    // Deletes the page object; what shows the page stays until closeAll.
    virtual void deletePageObject() = 0;
    // Closes and deletes everything the last open() made.
    virtual void closeAll() = 0;
    // Runs a script in the page's own world, as the page's scripts would.
    virtual QJsonValue runInPageWorld(const QString &script) = 0;
    // Makes the page able to take typed text (an active window where the engine needs one).
    virtual bool prepareTyping() = 0;
    // The key strokes that pasteAndTab sends through the desktop services.
    virtual QStringList keysOfPasteAndTab() const = 0;
};

// Loads the address into the page and waits; false on failure or time-out.
bool LoadPage(BrowserPage &page, const QUrl &url, int timeoutMs = 30000);
