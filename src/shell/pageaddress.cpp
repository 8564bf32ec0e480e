#include "shell/pageaddress.h"

namespace {

int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("http"))
        return 80;
    if (scheme == QLatin1String("https"))
        return 443;
    return -1;
}

} // namespace

QUrl NormalisedAddress(const QString &address)
{
    QUrl url = QUrl::fromUserInput(address).adjusted(QUrl::NormalizePathSegments);
    if (url.port() != -1 && url.port() == defaultPort(url.scheme()))
        url.setPort(-1);
    if (!url.host().isEmpty() && url.path().isEmpty())
        url.setPath(QStringLiteral("/"));
    return url;
}

bool SameAddress(const QString &a, const QString &b)
{
    const QUrl first = NormalisedAddress(a);
    return first.isValid() && !first.isEmpty() && first == NormalisedAddress(b);
}
