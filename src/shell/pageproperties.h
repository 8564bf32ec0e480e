#pragma once

#include <QJsonValue>
#include <QString>

// What the page properties dialog shows about the page of a browser window.
struct PageProperties
{
    QString title;
    QString address;
    QString contentType;
    QString encoding;
    QString lastModified;
    qint64 size = -1; // bytes of the document, -1 when unknown

    // The script that takes the facts from the page, and its answer read back.
    static QString script();
    static PageProperties fromJson(const QJsonValue &value);

    // "12,345 バイト", or "不明" (unknown).
    QString sizeText() const;
};
