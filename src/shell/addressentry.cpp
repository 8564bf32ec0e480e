#include "shell/addressentry.h"

AddressEntry AddressEntry::parse(const QString &typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {};
    if (t.startsWith(QLatin1String("go"), Qt::CaseInsensitive))
        return {Kind::GoogleSearch, t.mid(2)};
    if (t.startsWith(QStringLiteral("ご")))
        return {Kind::GoogleSearch, t.mid(1)};
    if (t.startsWith(QLatin1String("ya"), Qt::CaseInsensitive))
        return {Kind::YahooSearch, t.mid(2)};
    if (t.startsWith(QStringLiteral("や")))
        return {Kind::YahooSearch, t.mid(1)};
    return {Kind::Address, t};
}
