#include "tree/nodekey.h"

namespace NodeKey {

QString folder(int folderId)
{
    return QStringLiteral("UG") + QString::number(folderId);
}

QString site(int siteId)
{
    return QStringLiteral("US") + QString::number(siteId);
}

int recordId(const QString &key)
{
    return key.mid(2).toInt();
}

bool isUserFolder(const QString &key)
{
    return key.startsWith(QLatin1String("UG"));
}

bool isUserSite(const QString &key)
{
    return key.startsWith(QLatin1String("US"));
}

bool isFolder(const QString &key)
{
    return key.size() >= 2 && key.at(1) == QLatin1Char('G');
}

} // namespace NodeKey
