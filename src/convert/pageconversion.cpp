#include "convert/pageconversion.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "convert/linklist.h"
#include "page/browserpage.h"
#include "siteinfo/framedocuments.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>

namespace {

QStringList frameAddresses(const QJsonValue &snapshot)
{
    QStringList addresses;
    if (snapshot[QLatin1String("frameCount")].toInt() < 1)
        return addresses;
    for (const char *kind : {"iframes", "frames"}) {
        for (const QJsonValue &element : snapshot[QLatin1String(kind)].toArray())
            addresses.append(element[QLatin1String("address")].toString());
    }
    return addresses;
}

bool writeFrameUrlList(BrowserPage &page, const QString &outputPath)
{
    const QJsonValue snapshot = page.runScript(FrameDocumentsScript(QStringLiteral("function (d) { return 0; }")));
    if (!snapshot.isObject())
        return false;
    const QStringList lines = FrameUrlLines(snapshot[QLatin1String("url")].toString(), frameAddresses(snapshot));
    return WriteWholeFile(outputPath, EncodeHtmlLines(lines));
}

} // namespace

bool MakeLinkList(BrowserPage &page, const QString &outputPath, int mode)
{
    if (mode == LinkListMode::FrameUrls)
        return writeFrameUrlList(page, outputPath);
    const QJsonValue snapshot = page.runScript(FrameDocumentsScript(PageLinksFunction()));
    if (!snapshot.isObject())
        return false;
    QList<QList<PageLink>> documents;
    for (const FrameDocument &document : SelectFrameDocuments(snapshot))
        documents.append(PageLinksFromJson(document.content));
    const QString siteRoot = SiteRoot(snapshot[QLatin1String("url")].toString());
    const LinkBuckets buckets = SortLinks(documents, siteRoot, mode);
    return WriteWholeFile(outputPath,
                          EncodeHtmlLines(LinkListLines(QFileInfo(outputPath).fileName(), siteRoot, buckets)));
}

QString ConvertPageScript(int mode)
{
    // Elements are built with DOM calls, never from joined markup, so that a quote in an
    // address cannot add attributes. A static copy of each element list is walked, and an
    // element that an earlier step took out of the page is passed over.
    return QStringLiteral(R"JS((function (mode) {
    var root = (function (u) {
        if (u.charAt(u.length - 1) !== '/') u += '/';
        var slash = u.indexOf('/', 9);
        return slash < 0 ? u : u.substring(0, slash + 1);
    })(document.URL);
    var images = ['.jpg', '.jpeg', '.gif', '.png', '.tif', '.tiff'];
    function isImage(address) {
        for (var i = 0; i < images.length; ++i) {
            var e = images[i];
            if (address.length >= e.length && address.substring(address.length - e.length) === e) return true;
        }
        return false;
    }
    function link(address, text) {
        var a = document.createElement('a');
        a.setAttribute('href', address);
        a.setAttribute('target', '_blank');
        a.textContent = text;
        return a;
    }
    function each(tag, step) {
        var list = Array.prototype.slice.call(document.getElementsByTagName(tag));
        for (var i = 0; i < list.length; ++i) {
            try {
                if (list[i].isConnected) step(list[i]);
            } catch (e) {
            }
        }
    }
    function replaceContent(element, node) {
        while (element.firstChild) element.removeChild(element.firstChild);
        element.appendChild(node);
    }
    each('iframe', function (frame) {
        var source = frame.src;
        if (!source || !source.trim()) return;
        var outside = mode === 3 && source.indexOf(root) !== 0;
        replaceContent(frame.parentElement, link(source, outside ? '【外部IFrame】' : '【IFrame】'));
    });
    if (mode === 3) {
        each('A', function (a) {
            var address = a.href;
            if (typeof address !== 'string' || !address.trim() || !isImage(address)) return;
            var img = document.createElement('img');
            img.setAttribute('src', address);
            replaceContent(a, img);
        });
    } else {
        each('img', function (img) {
            var source = img.src;
            if (!source || !source.trim()) return;
            var parent = img.parentElement;
            if (parent.tagName.toLowerCase() === 'a')
                replaceContent(parent, document.createTextNode(source.indexOf(root) === 0 ? '【画像】' : '【外部画像】'));
            else
                replaceContent(parent, link(source, '画像'));
        });
    }
    try {
        var body = document.getElementsByTagName('body')[0];
        if (body) {
            var notice = document.createDocumentFragment();
            notice.appendChild(document.createTextNode('※フレームページが含まれている場合は、正しく表示できないことがあります。'));
            notice.appendChild(document.createElement('br'));
            notice.appendChild(document.createElement('hr'));
            body.insertBefore(notice, body.firstChild);
        }
    } catch (e) {
    }
    return true;
})(%1))JS")
        .arg(mode);
}

bool ConvertPageInPlace(BrowserPage &page, int mode)
{
    return page.runScript(ConvertPageScript(mode)).toBool();
}

void RunPageConversion(BrowserPage &page, int mode, const QString &listPath,
                       const std::function<void(const QString &address)> &openList)
{
    if (mode == LinkListMode::ReplaceImageLinks || mode == LinkListMode::TextOnlyPage) {
        ConvertPageInPlace(page, mode);
        return;
    }
    QPointer<BrowserPage> alive(&page);
    const bool made = MakeLinkList(page, listPath, mode);
    // The page's window, or the main window with it, closed while the page was read.
    if (!alive)
        return;
    if (!made) {
        ui().messageBox(QStringLiteral("リンクリストを作成できませんでした。") + QStringLiteral("\r\n") + listPath,
                        QStringLiteral("ページの加工変換"), UiServices::Icon::Warning);
        return;
    }
    openList(QUrl::fromLocalFile(listPath).toString());
}
