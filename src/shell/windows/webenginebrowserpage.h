#pragma once

#include "page/browserpage.h"

#include <QPointer>

class QWebEngineView;

// The page interface on a Qt WebEngine view. The view belongs to its window; this object
// only refers to it and reports `closed` when the view is destroyed.
class WebEngineBrowserPage : public BrowserPage
{
    Q_OBJECT

public:
    explicit WebEngineBrowserPage(QWebEngineView *view, QObject *parent = nullptr);

    QWebEngineView *view() const;

    void navigate(const QString &address) override;
    QString url() const override;
    QString title() const override;
    // Runs in QWebEngineScript::ApplicationWorld, out of reach of the page's scripts.
    void runScriptAsync(const QString &script, ScriptCallback callback) override;
    void focus() override;

private:
    QPointer<QWebEngineView> m_view;
};
