#include "shell/endpoints.h"

#include <QSettings>

namespace {

QString setting(const char *key, const QString &fallback)
{
    const QString value = QSettings().value(QLatin1String(key)).toString().trimmed();
    return value.isEmpty() ? fallback : value;
}

} // namespace

namespace Endpoints {

QString startPage()
{
    return setting("pages/start", QStringLiteral(VENDRASEL_START_PAGE));
}

QString searchPage()
{
    return setting("pages/search", QStringLiteral(VENDRASEL_SEARCH_PAGE));
}

QString translatePage()
{
    return setting("pages/translate", QStringLiteral(VENDRASEL_TRANSLATE_PAGE));
}

QString homePage()
{
    return setting("web/homePage", startPage());
}

void setHomePage(const QString &address)
{
    QSettings().setValue(QStringLiteral("web/homePage"), address.trimmed());
}

} // namespace Endpoints
