#include "app/historyfile.h"

#include "app/codepage.h"
#include "app/modDecrear.h"

#include <QFile>

namespace HistoryFile {

QStringList readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return CodePage::decodeLines(file.readAll());
}

QStringList read(const QString &path)
{
    QStringList entries;
    for (const QString &line : readAll(path))
        if (!line.trimmed().isEmpty())
            entries.append(line);
    return entries;
}

bool write(const QString &path, const QStringList &items)
{
    return WriteWholeFile(path, CodePage::encodeLines(items.mid(0, MaxLines)));
}

bool writeText(const QString &path, const QString &text)
{
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return WriteWholeFile(path, CodePage::encodeLines(lines.split(QLatin1Char('\n'))));
}

bool putFirst(QStringList &items, const QString &entry)
{
    if (!items.isEmpty() && items.first() == entry)
        return false;
    items.removeAll(entry);
    items.prepend(entry);
    return true;
}

} // namespace HistoryFile
