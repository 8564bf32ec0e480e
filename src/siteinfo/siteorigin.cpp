#include "siteinfo/siteorigin.h"

#include <QHostAddress>

namespace {

const QString Http = QStringLiteral("http");
const QString Https = QStringLiteral("https");

bool isWebScheme(const QString &scheme)
{
    return scheme == Http || scheme == Https;
}

QString hostWithoutWww(const QUrl &url)
{
    QString host = url.host(QUrl::EncodeUnicode).toLower();
    if (host.endsWith(QLatin1Char('.')))
        host.chop(1);
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

int defaultPort(const QString &scheme)
{
    return scheme == Https ? 443 : 80;
}

// -1 stands for the scheme's default, written or not.
int effectivePort(const QUrl &url)
{
    const int port = url.port(-1);
    return port == defaultPort(url.scheme()) ? -1 : port;
}

bool hostsMatch(const QString &page, const QString &stored)
{
    if (page.isEmpty())
        return false;
    if (page == stored)
        return true;
    // An address is never a domain that other names end with, and a single label is a
    // top-level domain: "www.com" must not receive the logins of every ".com" site.
    if (!QHostAddress(page).isNull() || !page.contains(QLatin1Char('.')))
        return false;
    return stored.endsWith(QLatin1Char('.') + page);
}

} // namespace

bool PageMatchesSite(const QUrl &page, const QUrl &stored)
{
    if (!page.isValid() || !stored.isValid())
        return false;
    const QString pageScheme = page.scheme().toLower();
    const QString storedScheme = stored.scheme().toLower();
    if (!isWebScheme(pageScheme) || !isWebScheme(storedScheme))
        return false;
    if (storedScheme == Https && pageScheme != Https)
        return false;
    return effectivePort(page) == effectivePort(stored)
        && hostsMatch(hostWithoutWww(page), hostWithoutWww(stored));
}

QUrl StoredSiteUrl(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    QUrl url(trimmed, QUrl::TolerantMode);
    if (url.scheme().isEmpty() || !trimmed.contains(QLatin1String("://")))
        url = QUrl(QStringLiteral("http://") + trimmed, QUrl::TolerantMode);
    return url;
}

QString PageOrigin(const QUrl &page)
{
    const QString scheme = page.scheme().toLower();
    if (!page.isValid() || !isWebScheme(scheme) || page.host().isEmpty())
        return {};
    QString host = page.host(QUrl::EncodeUnicode).toLower();
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    const int port = page.port(-1);
    if (port != -1 && port != defaultPort(scheme))
        host += QLatin1Char(':') + QString::number(port);
    return scheme + QStringLiteral("://") + host;
}
