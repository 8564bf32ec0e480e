#include "support/devtoolspageengine.h"

#include "simple/devtoolsbrowser.h"
#include "simple/devtoolsconnection.h"
#include "simple/devtoolspage.h"

#include <QSignalSpy>
#include <QTest>

bool DevToolsPageEngine::start()
{
    return m_chromium.start();
}

BrowserPage *DevToolsPageEngine::open(const QUrl &url)
{
    // A blank window first, so that the load is watched from its start.
    m_page = m_chromium.browser().openWindow(QStringLiteral("about:blank"));
    if (!m_page)
        return nullptr;
    m_targetId = m_page->targetId();
    return LoadPage(*m_page, url) ? m_page.data() : nullptr;
}

void DevToolsPageEngine::closeShownPage()
{
    if (DevToolsPage *page = m_chromium.browser().page(m_targetId))
        page->close();
}

void DevToolsPageEngine::deletePageObject()
{
    delete m_page.data();
}

void DevToolsPageEngine::closeAll()
{
    DevToolsBrowser &browser = m_chromium.browser();
    if (DevToolsPage *page = browser.page(m_targetId)) {
        QSignalSpy closed(page, &BrowserPage::closed);
        page->close();
        closed.wait(10000);
    } else if (!m_targetId.isEmpty() && browser.isConnected()) {
        browser.connection().send(QStringLiteral("Target.closeTarget"), {{QStringLiteral("targetId"), m_targetId}});
    }
    m_targetId.clear();
}

QJsonValue DevToolsPageEngine::runInPageWorld(const QString &script)
{
    return m_page ? ChromiumFixture::runInPageWorld(*m_page, script) : QJsonValue(QStringLiteral("no page"));
}
