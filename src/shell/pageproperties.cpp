#include "shell/pageproperties.h"

#include <QJsonObject>
#include <QLocale>

QString PageProperties::script()
{
    return QStringLiteral(R"JS(
(function () {
    var size = -1;
    var entry = performance.getEntriesByType('navigation')[0];
    if (entry && entry.decodedBodySize > 0)
        size = entry.decodedBodySize;
    else if (document.documentElement)
        size = new Blob([document.documentElement.outerHTML]).size; // not loaded over the network
    return {
        title: document.title,
        address: location.href,
        contentType: document.contentType,
        encoding: document.characterSet,
        lastModified: document.lastModified,
        size: size
    };
})()
)JS");
}

PageProperties PageProperties::fromJson(const QJsonValue &value)
{
    const QJsonObject facts = value.toObject();
    PageProperties properties;
    properties.title = facts.value(QLatin1String("title")).toString();
    properties.address = facts.value(QLatin1String("address")).toString();
    properties.contentType = facts.value(QLatin1String("contentType")).toString();
    properties.encoding = facts.value(QLatin1String("encoding")).toString();
    properties.lastModified = facts.value(QLatin1String("lastModified")).toString();
    properties.size = qint64(facts.value(QLatin1String("size")).toDouble(-1));
    return properties;
}

QString PageProperties::sizeText() const
{
    if (size < 0)
        return QStringLiteral("不明");
    return QLocale(QLocale::Japanese, QLocale::Japan).toString(size) + QStringLiteral(" バイト");
}
