#include "shell/dataserver.h"

#include <QRegularExpression>

namespace DataServer {

QString baseAddress()
{
    QString base = QStringLiteral(VENDRASEL_DATA_SERVER);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

bool isOwnResources(const QString &base)
{
    return base.startsWith(QLatin1String("qrc:"), Qt::CaseInsensitive);
}

int SiteInfoPageNumber(const QUrl &address, const QString &base)
{
    static const QRegularExpression page(QStringLiteral("^ServerData/html/info(\\d{1,9})/info(\\d{1,9})\\.html$"));
    const QString text = address.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString();
    const QString normalBase = QUrl(base).toString();
    if (!text.startsWith(normalBase))
        return -1;
    const QRegularExpressionMatch match = page.match(text.mid(normalBase.size()));
    return match.hasMatch() ? match.captured(2).toInt() : -1;
}

QUrl GoneSitePage(const QString &base, int siteId)
{
    QUrl page(QUrl(base).toString() + QStringLiteral("ServerData/html/gone.html"));
    page.setQuery(QStringLiteral("site=") + QString::number(siteId));
    return page;
}

} // namespace DataServer
