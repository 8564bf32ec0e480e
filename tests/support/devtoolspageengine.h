#pragma once

#include "support/chromiumtest.h"
#include "support/pageengine.h"

#include <QPointer>

class DevToolsPage;

// Pages of a headless Chromium, one browser window each.
class DevToolsPageEngine : public PageEngine
{
public:
    bool start() override;
    BrowserPage *open(const QUrl &url) override;
    void closeShownPage() override;
    void deletePageObject() override;
    void closeAll() override;
    QJsonValue runInPageWorld(const QString &script) override;
    bool prepareTyping() override { return true; }
    // Text goes in by DevTools input, not by desktop key strokes.
    QStringList keysOfPasteAndTab() const override { return {}; }

    ChromiumFixture &chromium() { return m_chromium; }

private:
    ChromiumFixture m_chromium;
    QPointer<DevToolsPage> m_page;
    QString m_targetId;
};
