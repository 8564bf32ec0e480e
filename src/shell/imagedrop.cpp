#include "shell/imagedrop.h"

#include <QMimeData>
#include <QRegularExpression>

namespace ImageDrop {

namespace {

QString decodeEntities(QString text)
{
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// True when the markup holds an <img> whose source is the address itself, so that the
// address names the picture rather than a link around it.
bool showsPictureAt(const QString &html, const QUrl &address)
{
    static const QRegularExpression img(
        QStringLiteral("<img\\b[^>]*?\\bsrc\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"),
        QRegularExpression::CaseInsensitiveOption);
    auto it = img.globalMatch(html);
    while (it.hasNext()) {
        const auto match = it.next();
        QString src = match.captured(1);
        if (src.isEmpty())
            src = match.captured(2);
        if (src.isEmpty())
            src = match.captured(3);
        const QUrl source(decodeEntities(src).trimmed());
        if (!source.isEmpty() && address.resolved(source) == address)
            return true;
    }
    return false;
}

} // namespace

Source Classify(const QMimeData &data)
{
    Source source;
    const QList<QUrl> urls = data.urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile()) {
            source.kind = Source::Kind::LocalFile;
            source.path = url.toLocalFile();
            return source;
        }
    }
    if (data.hasImage()) {
        source.kind = Source::Kind::ImageData;
        return source;
    }
    if (!urls.isEmpty() && data.hasHtml()) {
        const QUrl &address = urls.first();
        const QString scheme = address.scheme().toLower();
        if ((scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            && showsPictureAt(data.html(), address)) {
            source.kind = Source::Kind::Address;
            source.address = address;
        }
    }
    return source;
}

QString FileNameForAddress(const QUrl &address)
{
    QString name = address.fileName();
    static const QRegularExpression unsafe(QStringLiteral("[\\x00-\\x1f/\\\\:*?\"<>|]"));
    name.remove(unsafe);
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.trimmed().isEmpty() ? QStringLiteral("image") : name.trimmed();
}

} // namespace ImageDrop
