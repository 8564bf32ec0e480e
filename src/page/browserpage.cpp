#include "page/browserpage.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <optional>

namespace {
constexpr int PasteWaitMs = 300;

// Shared between the waiting call and the callback, which may outlive it.
struct PendingScript
{
    std::optional<QJsonValue> result;
    QPointer<QEventLoop> loop;
};
}

QJsonValue BrowserPage::runScript(const QString &script, int timeoutMs)
{
    auto pending = std::make_shared<PendingScript>();
    QEventLoop loop;
    pending->loop = &loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    connect(this, &BrowserPage::closed, &loop, &QEventLoop::quit);

    runScriptAsync(script, [pending](const QJsonValue &value) {
        if (pending->result)
            return;
        pending->result = value;
        if (pending->loop)
            pending->loop->quit();
    });

    if (!pending->result) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // `this` may be gone here; only the local state is touched.
    return pending->result.value_or(QJsonValue(QJsonValue::Undefined));
}

void BrowserPage::paste(const QString &text)
{
    ui().clearClipboard();
    ui().setClipboardSecret(text);
    focus();
    QPointer<BrowserPage> self(this);
    WaitWithEvents(PasteWaitMs);
    // A page that went during the wait (its window or the main window closed) has left
    // the focus elsewhere: the text must not land in whatever box has it now.
    if (self)
        ui().sendKeys(QStringLiteral("^v"));
}

void BrowserPage::pasteAndTab(const QString &text)
{
    QPointer<BrowserPage> self(this);
    paste(text);
    if (!self)
        return;
    WaitWithEvents(PasteWaitMs);
    if (self)
        ui().sendKeys(QStringLiteral("{TAB}"));
}
