#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// A page turned into a list of its links, sorted into six sections by where they lead
// (same site or not) and what they lead to (image, HTML, other). The links are read by a
// snapshot script; sorting and writing happen here, so they can be tested without a page.

namespace LinkListMode {
inline constexpr int PageImages = 0;   // image links show the page's own picture
inline constexpr int TargetImages = 1; // image links show the target image
inline constexpr int TextOnly = 2;     // every link as a text link
inline constexpr int ReplaceImageLinks = 3;
inline constexpr int TextOnlyPage = 4;
inline constexpr int FrameUrls = 20;
}

enum LinkBucket {
    SameSiteImage, SameSiteHtml, SameSiteOther, OtherSiteImage, OtherSiteHtml, OtherSiteOther, LinkBucketCount
};

struct PageLink
{
    QString href;        // absolute, as the browser reports it
    QString text;        // the anchor's innerText
    QString imageSource; // src of the anchor's first direct <img> child; empty without one
};

using LinkBuckets = std::array<QStringList, LinkBucketCount>;

// True when the address ends like an image file (.jpg, .jpeg, .gif, .png, .tif, .tiff);
// letter case counts, and a query or fragment after the extension makes it no image.
bool IsImageAddress(const QString &href);
LinkBucket ClassifyLink(const QString &href, const QString &siteRoot);

// The finished HTML line of one link for its bucket; page text and addresses escaped, and
// addresses of other schemes than http, https, ftp and mailto written as plain text.
QString LinkLine(const PageLink &link, LinkBucket bucket, int mode);

// JavaScript text of a function (document) answering [{href, text, img}] for every anchor.
QString PageLinksFunction();
QList<PageLink> PageLinksFromJson(const QJsonValue &links);

// Sorts the links of every document, in order, into the six buckets; anchors whose
// address is blank are left out.
LinkBuckets SortLinks(const QList<QList<PageLink>> &documents, const QString &siteRoot, int mode);

// The lines of the link list document, without line ends.
QStringList LinkListLines(const QString &fileName, const QString &siteRoot, const LinkBuckets &buckets);
// The lines of the frame address list: the page address, then every inline frame and
// frame element's address.
QStringList FrameUrlLines(const QString &pageAddress, const QStringList &frameAddresses);

// Shift_JIS with CR LF; characters the code page lacks become numeric character
// references, so nothing of a link text is lost.
QByteArray EncodeHtmlLines(const QStringList &lines);
