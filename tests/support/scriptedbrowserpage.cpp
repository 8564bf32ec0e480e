#include "support/scriptedbrowserpage.h"

#include <QCoreApplication>

void ScriptedBrowserPage::runScriptAsync(const QString &script, ScriptCallback callback)
{
    scripts.append(script);
    const QJsonValue value = answer ? answer(script) : QJsonValue(QJsonValue::Null);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [callback, value] { callback(value); }, Qt::QueuedConnection);
}
