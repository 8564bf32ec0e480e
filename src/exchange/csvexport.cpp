#include "exchange/csvexport.h"

#include "app/codepage.h"
#include "siteinfo/siterecord.h"
#include "store/sitestore.h"

namespace {

const QString NullValue = QStringLiteral("#NULL#");

QString plainValue(const QString &value)
{
    return value.isNull() ? NullValue : CsvQuoted(value);
}

bool fitsCodePage(const QString &text)
{
    for (const QChar c : text)
        if (CodePage::charCode(c) < 0)
            return false;
    return true;
}

} // namespace

QString DefaultCsvFileName(const QDate &day)
{
    return QStringLiteral("Vendrasel(") + day.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char(')');
}

QString CsvQuoted(const QString &value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QStringList CsvLines(const QList<AllSiteRow> &rows)
{
    static const QStringList titles = {
        QStringLiteral("フォルダ名"), QStringLiteral("サイト名"), QStringLiteral("URL"), QStringLiteral("ID"),
        QStringLiteral("パスワード"), QStringLiteral("E-Mail"), QStringLiteral("予備１"), QStringLiteral("予備２"),
        QStringLiteral("予備３"), QStringLiteral("コメント"),
    };
    QStringList lines;
    lines.reserve(rows.size() + 1);
    QStringList header;
    for (const QString &title : titles)
        header.append(CsvQuoted(title));
    lines.append(header.join(QLatin1Char(',')));
    for (const AllSiteRow &row : rows) {
        QStringList values = {plainValue(row.FolderName), plainValue(row.SiteName), plainValue(row.SiteURL)};
        for (const QString *stored : {&row.UserID, &row.Password, &row.Email, &row.Other1, &row.Other2,
                                      &row.Other3, &row.Comment})
            values.append(CsvQuoted(ReadCredential(*stored)));
        lines.append(values.join(QLatin1Char(',')));
    }
    return lines;
}

CsvFile EncodeCsv(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    CsvFile file;
    file.utf8 = !fitsCodePage(text);
    file.bytes = file.utf8 ? QByteArray("\xEF\xBB\xBF") + text.toUtf8() : CodePage::fromUnicode(text);
    return file;
}
