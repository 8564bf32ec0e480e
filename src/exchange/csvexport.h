#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

struct AllSiteRow;
class SiteStore;

// "Vendrasel(yyyymmdd)".
QString DefaultCsvFileName(const QDate &day);

// One value in double quotes, an inner double quote doubled.
QString CsvQuoted(const QString &value);

// The header and one line per site: folder name, site name, URL and the seven login
// fields read back from their stored form. A name or URL missing in the database
// (a site without its folder) is the bare text #NULL#.
QStringList CsvLines(const QList<AllSiteRow> &rows);

struct CsvFile
{
    QByteArray bytes;
    bool utf8 = false; // a value has a character the Japanese code page lacks
};

// Lines ended by CR LF, in the Japanese code page when every character has a code
// there, else in UTF-8 with a byte-order mark.
CsvFile EncodeCsv(const QStringList &lines);
