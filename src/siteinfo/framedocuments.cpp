/*
 * Builds the scripts that snapshot a page's frames and its own document, and chooses from the
 * snapshot the documents that the page commands walk. FrameWindowFunction is embedded in
 * FrameDocumentsScript, and in the auto-input script, to find a frame window by name.
 * SelectFrameDocuments keeps only same-site frames, judged by SiteRoot of the page address, and
 * appends the page's own document last.
 */
#include "siteinfo/framedocuments.h"

#include <QJsonArray>
#include <QJsonObject>

QString SiteRoot(const QString &address)
{
    QString text = address;
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    const qsizetype slash = text.indexOf(QLatin1Char('/'), 9);
    return slash < 0 ? text : text.left(slash + 1);
}

QString FrameWindowFunction()
{
    return QStringLiteral(R"JS(function (name) {
    if (typeof name !== 'string' || name === '')
        return null;
    for (var i = 0; i < window.frames.length; ++i) {
        try {
            if (window.frames[i].name === name)
                return window.frames[i];
        } catch (e) {
        }
    }
    return null;
})JS");
}

QString FrameDocumentsScript(const QString &documentFunction)
{
    return QStringLiteral(R"JS((function (frameWindow, contentOf) {
    function text(value) {
        return typeof value === 'string' ? value : '';
    }
    function collect(tagName) {
        var elements = document.getElementsByTagName(tagName);
        var list = [];
        for (var i = 0; i < elements.length; ++i) {
            var item = { name: '', address: '', content: null };
            try {
                item.name = text(elements[i].name);
                item.address = text(elements[i].src);
                var frame = frameWindow(item.name);
                if (frame)
                    item.content = contentOf(frame.document);
            } catch (e) {
                item.content = null;
            }
            list.push(item);
        }
        return list;
    }
    return {
        url: document.URL,
        frameCount: window.frames.length,
        iframes: collect('iframe'),
        frames: collect('frame'),
        top: contentOf(document)
    };
})(%1, %2))JS")
        .arg(FrameWindowFunction(), documentFunction);
}

namespace {
// An unnamed frame element is not dropped by the name check, but its content is always null,
// because frameWindow finds nothing for "", so the content check drops it.
void appendFrames(const QJsonArray &elements, const QString &root, bool needsName,
                  QList<FrameDocument> &list)
{
    for (const QJsonValue &element : elements) {
        const QString name = element[QLatin1String("name")].toString();
        const QString address = element[QLatin1String("address")].toString();
        const QJsonValue content = element[QLatin1String("content")];
        if (needsName && name.isEmpty())
            continue;
        if (address.isEmpty() || !address.startsWith(root))
            continue;
        if (content.isNull() || content.isUndefined())
            continue;
        list.append({name, content});
    }
}
}

QList<FrameDocument> SelectFrameDocuments(const QJsonValue &snapshot)
{
    QList<FrameDocument> list;
    if (!snapshot.isObject())
        return list;
    const QString root = SiteRoot(snapshot[QLatin1String("url")].toString());
    // A page that reports no frame windows has its element lists ignored entirely.
    if (snapshot[QLatin1String("frameCount")].toInt() >= 1) {
        appendFrames(snapshot[QLatin1String("iframes")].toArray(), root, true, list);
        appendFrames(snapshot[QLatin1String("frames")].toArray(), root, false, list);
    }
    // The page's own document is appended for any object answer, even when its content is null.
    list.append({QString::fromLatin1(TopDocumentFrameName), snapshot[QLatin1String("top")]});
    return list;
}
