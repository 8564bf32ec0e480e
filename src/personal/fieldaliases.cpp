#include "personal/fieldaliases.h"

#include "app/codepage.h"
#include "app/modDecrear.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

// Outside any namespace: Q_INIT_RESOURCE declares the resource's global initialiser.
static void initAliasResource()
{
    Q_INIT_RESOURCE(personal);
}

namespace {
const QString FileName = QStringLiteral("ita.txt");
const QString ShippedTable = QStringLiteral(":/personal/ita.txt");
}

QString FieldAliasTablePath()
{
    const QString own = BaseFolder() + FileName;
    if (QFile::exists(own))
        return own;
    // The installed copy, which an administrator may edit for every user.
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vendrasel/") + FileName;
    if (QFile::exists(installed))
        return QDir::cleanPath(installed);
    initAliasResource();
    return ShippedTable;
}

QStringList ReadFieldAliasTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = CodePage::decodeLines(file.readAll());
    lines.removeIf([](const QString &line) { return line.trimmed().isEmpty(); });
    return lines;
}

QString LookUpFieldAlias(const QString &fieldName, const QStringList &table)
{
    if (fieldName.isEmpty())
        return QString();
    const QString needle = QLatin1Char(',') + fieldName + QLatin1Char(',');
    for (const QString &line : table) {
        if (line.contains(needle))
            return line.section(QLatin1Char(','), 0, 0).trimmed();
    }
    return QString();
}
