#pragma once

#include "support/pageengine.h"

#include <memory>

class QWebEngineView;
class WebEngineBrowserPage;

// Pages of Qt WebEngine, one view each.
class WebEnginePageEngine : public PageEngine
{
public:
    WebEnginePageEngine();
    ~WebEnginePageEngine() override;

    bool start() override { return true; }
    BrowserPage *open(const QUrl &url) override;
    void closeShownPage() override;
    void deletePageObject() override;
    void closeAll() override;
    QJsonValue runInPageWorld(const QString &script) override;
    bool prepareTyping() override;
    QStringList keysOfPasteAndTab() const override { return {QStringLiteral("^v"), QStringLiteral("{TAB}")}; }

private:
    std::unique_ptr<QWebEngineView> m_view;
    std::unique_ptr<WebEngineBrowserPage> m_page;
};
