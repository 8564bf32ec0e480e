#include "support/windows/webenginepageengine.h"

#include "shell/windows/webenginebrowserpage.h"
#include "support/windows/webenginetest.h"

#include <QJsonValue>
#include <QWebEngineView>

WebEnginePageEngine::WebEnginePageEngine() = default;
WebEnginePageEngine::~WebEnginePageEngine() = default;

BrowserPage *WebEnginePageEngine::open(const QUrl &url)
{
    m_view = std::make_unique<QWebEngineView>();
    m_page = std::make_unique<WebEngineBrowserPage>(m_view.get());
    return WebEngineTest::load(*m_view, url) ? m_page.get() : nullptr;
}

void WebEnginePageEngine::closeShownPage()
{
    m_view.reset();
}

void WebEnginePageEngine::deletePageObject()
{
    m_page.reset();
}

void WebEnginePageEngine::closeAll()
{
    m_page.reset();
    m_view.reset();
}

QJsonValue WebEnginePageEngine::runInPageWorld(const QString &script)
{
    return m_view ? QJsonValue::fromVariant(WebEngineTest::runInMainWorld(*m_view, script))
                  : QJsonValue(QStringLiteral("no page"));
}

bool WebEnginePageEngine::prepareTyping()
{
    return m_view && WebEngineTest::showActive(*m_view);
}
