#include "convert/linklist.h"

#include "app/codepage.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace {

const QString Quote = QStringLiteral("\"");
const QString TargetBlank = QStringLiteral(" target=\"_blank\">");
const QString TwoWideSpaces = QStringLiteral("\u3000\u3000");

const std::array<QString, LinkBucketCount> Headings = {
    QStringLiteral("<hr><h2>同一ドメイン内の画像ファイルへのリンク</h2>"),
    QStringLiteral("<hr><h2>同一ドメイン内のHTMLファイルへのリンク</h2>"),
    QStringLiteral("<hr><h2>同一ドメイン内のその他へのリンク</h2>"),
    QStringLiteral("<hr><h2>外部ドメインの画像ファイルへのリンク</h2>"),
    QStringLiteral("<hr><h2>外部ドメインのHTMLファイルへのリンク</h2>"),
    QStringLiteral("<hr><h2>外部ドメインのその他へのリンク</h2>"),
};

bool isImageBucket(LinkBucket bucket)
{
    return bucket == SameSiteImage || bucket == OtherSiteImage;
}

// Only these schemes become clickable in the list, which opens from the local disk.
bool isLinkableScheme(const QString &href)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                        QStringLiteral("mailto")};
    return schemes.contains(QUrl(href).scheme().toLower());
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString anchor(const QString &href, const QString &content)
{
    return QStringLiteral("<a href=") + Quote + escaped(href) + Quote + TargetBlank + content + QStringLiteral("</a>");
}

QString image(const QString &source)
{
    return QStringLiteral("<img src=") + Quote + escaped(source) + Quote + QStringLiteral(">");
}

QString textLinkLine(const PageLink &link)
{
    const QString label = QStringLiteral("【") + escaped(link.text) + QStringLiteral("】");
    if (!isLinkableScheme(link.href))
        return label + escaped(link.href) + QStringLiteral("<br>");
    return anchor(link.href, label) + escaped(link.href) + QStringLiteral("<br>");
}

} // namespace

bool IsImageAddress(const QString &href)
{
    static const QStringList extensions = {QStringLiteral(".jpg"), QStringLiteral(".jpeg"), QStringLiteral(".gif"),
                                           QStringLiteral(".png"), QStringLiteral(".tif"), QStringLiteral(".tiff")};
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const QString &extension) { return href.endsWith(extension); });
}

LinkBucket ClassifyLink(const QString &href, const QString &siteRoot)
{
    const bool sameSite = !href.startsWith(QLatin1String("http")) || href.startsWith(siteRoot);
    const bool html = href.endsWith(QLatin1String(".htm")) || href.endsWith(QLatin1String(".html"));
    if (IsImageAddress(href))
        return sameSite ? SameSiteImage : OtherSiteImage;
    if (html)
        return sameSite ? SameSiteHtml : OtherSiteHtml;
    return sameSite ? SameSiteOther : OtherSiteOther;
}

QString LinkLine(const PageLink &link, LinkBucket bucket, int mode)
{
    if (!isImageBucket(bucket) || mode == LinkListMode::TextOnly || !isLinkableScheme(link.href))
        return textLinkLine(link);
    if (mode == LinkListMode::TargetImages)
        return image(link.href) + QStringLiteral("\u3000") + anchor(link.href, QStringLiteral("←")) + TwoWideSpaces;
    const QString content = link.imageSource.isEmpty() ? escaped(link.text) : image(link.imageSource);
    return anchor(link.href, content) + TwoWideSpaces;
}

QString PageLinksFunction()
{
    return QStringLiteral(R"JS(function (doc) {
    var anchors = doc.getElementsByTagName('A');
    var links = [];
    for (var i = 0; i < anchors.length; ++i) {
        var a = anchors[i];
        var img = '';
        for (var j = 0; j < a.children.length; ++j) {
            if (a.children[j].tagName.toLowerCase() === 'img') {
                img = a.children[j].src || '';
                break;
            }
        }
        links.push([typeof a.href === 'string' ? a.href : '', a.innerText || '', img]);
    }
    return links;
})JS");
}

QList<PageLink> PageLinksFromJson(const QJsonValue &links)
{
    QList<PageLink> list;
    const QJsonArray array = links.toArray();
    list.reserve(array.size());
    for (const QJsonValue &link : array) {
        const QJsonArray fields = link.toArray();
        list.append({fields.at(0).toString(), fields.at(1).toString(), fields.at(2).toString()});
    }
    return list;
}

LinkBuckets SortLinks(const QList<QList<PageLink>> &documents, const QString &siteRoot, int mode)
{
    LinkBuckets buckets;
    for (const QList<PageLink> &links : documents) {
        for (const PageLink &link : links) {
            if (link.href.trimmed().isEmpty())
                continue;
            const LinkBucket bucket = ClassifyLink(link.href, siteRoot);
            buckets[bucket].append(LinkLine(link, bucket, mode));
        }
    }
    return buckets;
}

QStringList LinkListLines(const QString &fileName, const QString &siteRoot, const LinkBuckets &buckets)
{
    QStringList lines = {
        QStringLiteral("<html>"),
        QStringLiteral("<META http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"),
        QStringLiteral("<META http-equiv=\"Content-Style-Type\" content=\"text/css\">"),
        QStringLiteral("<head><title>[リンクリスト]") + escaped(fileName) + QStringLiteral("</title></head>"),
        QStringLiteral("<BODY oncontextmenu=\"return false\">"),
        QStringLiteral("※ページ変換をしたウィンドウを多数開くと、動作が重くなることがあります。適度にウィンドウを閉じるようにしてください。<BR>"),
        QStringLiteral("※フレームを利用したページの場合は、完全な変換が行われないことがあります。"),
        QStringLiteral("<hr><b>ドメイン:") + escaped(siteRoot) + QStringLiteral("</b>"),
    };
    for (int bucket = 0; bucket < LinkBucketCount; ++bucket) {
        lines.append(Headings[bucket]);
        if (buckets[bucket].isEmpty()) {
            lines.append(QStringLiteral("見つかりません<BR>"));
            continue;
        }
        // Runs of the same picture are shown once; text links are all listed.
        QString previous;
        for (const QString &line : buckets[bucket]) {
            if (isImageBucket(LinkBucket(bucket)) && line == previous)
                continue;
            lines.append(line);
            previous = line;
        }
    }
    lines.append(QStringLiteral("<hr></body></html>"));
    return lines;
}

QStringList FrameUrlLines(const QString &pageAddress, const QStringList &frameAddresses)
{
    QStringList lines = {escaped(pageAddress) + QStringLiteral("<BR>に含まれるフレームページ<BR><HR>")};
    for (const QString &address : frameAddresses) {
        if (isLinkableScheme(address))
            lines.append(anchor(address, escaped(address)) + QStringLiteral("<BR>"));
        else
            lines.append(escaped(address) + QStringLiteral("<BR>"));
    }
    return lines;
}

QByteArray EncodeHtmlLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        QString text;
        text.reserve(line.size());
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c.isHighSurrogate() && i + 1 < line.size() && line.at(i + 1).isLowSurrogate()) {
                text += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, line.at(i + 1)));
                ++i;
            } else if (CodePage::charCode(c) < 0) {
                text += QStringLiteral("&#%1;").arg(c.unicode());
            } else {
                text += c;
            }
        }
        bytes += CodePage::fromUnicode(text);
        bytes += "\r\n";
    }
    return bytes;
}
