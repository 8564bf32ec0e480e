#include "shell/windows/webenginebrowserpage.h"

#include <QCoreApplication>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

WebEngineBrowserPage::WebEngineBrowserPage(QWebEngineView *view, QObject *parent)
    : BrowserPage(parent), m_view(view)
{
    if (!view)
        return;
    connect(view, &QObject::destroyed, this, &BrowserPage::closed);
    connect(view, &QWebEngineView::loadFinished, this, &BrowserPage::loadFinished);
}

QWebEngineView *WebEngineBrowserPage::view() const
{
    return m_view;
}

void WebEngineBrowserPage::navigate(const QString &address)
{
    if (m_view)
        m_view->load(QUrl::fromUserInput(address));
}

QString WebEngineBrowserPage::url() const
{
    return m_view ? m_view->url().toString() : QString();
}

QString WebEngineBrowserPage::title() const
{
    return m_view ? m_view->title() : QString();
}

void WebEngineBrowserPage::runScriptAsync(const QString &script, ScriptCallback callback)
{
    if (!m_view || !m_view->page()) {
        callback(QJsonValue(QJsonValue::Undefined));
        return;
    }
    // A page being destroyed answers its pending scripts with nothing, which would look
    // like a script that returned null. The answer is therefore handed on one event
    // later, when a destroyed view can be told apart.
    QPointer<QWebEngineView> view = m_view;
    auto deliver = [view, callback = std::move(callback)](const QVariant &value) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [view, callback, value] {
                callback(view ? QJsonValue::fromVariant(value) : QJsonValue(QJsonValue::Undefined));
            },
            Qt::QueuedConnection);
    };
    m_view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld, deliver);
}

void WebEngineBrowserPage::focus()
{
    if (!m_view)
        return;
    if (QWidget *window = m_view->window(); !window->isActiveWindow())
        window->activateWindow();
    m_view->setFocus(Qt::OtherFocusReason);
}
