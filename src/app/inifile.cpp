#include "app/inifile.h"

#include "app/codepage.h"
#include "app/modDecrear.h"

#include <QFile>

namespace {

// One line of a profile file: the raw bytes are kept so that rewriting the file leaves
// every untouched line exactly as it was.
struct IniLine
{
    QByteArray raw;
    QString section; // set on a "[name]" line
    QString key;     // set on a "key = value" line
    QString value;
};

IniLine parseLine(const QByteArray &raw)
{
    IniLine line{raw, {}, {}, {}};
    const QString text = CodePage::toUnicode(raw).trimmed();
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        line.section = text.mid(1, close < 0 ? -1 : close - 1).trimmed();
        if (line.section.isEmpty())
            line.section = QStringLiteral("[]"); // a section no name can match
        return line;
    }
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq > 0 && !text.startsWith(QLatin1Char(';'))) {
        line.key = text.left(eq).trimmed();
        line.value = text.mid(eq + 1).trimmed();
    }
    return line;
}

QList<IniLine> readLines(const QString &path)
{
    QList<IniLine> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return lines;
    QList<QByteArray> raws = bytes.split('\n');
    if (bytes.endsWith('\n'))
        raws.removeLast();
    for (QByteArray raw : raws) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        lines.append(parseLine(raw));
    }
    return lines;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the section's header line, or -1.
qsizetype findSection(const QList<IniLine> &lines, const QString &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!lines[i].section.isEmpty() && sameName(lines[i].section, section))
            return i;
    return -1;
}

// One past the section's last line.
qsizetype sectionEnd(const QList<IniLine> &lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && lines[i].section.isEmpty())
        ++i;
    return i;
}

qsizetype findKey(const QList<IniLine> &lines, qsizetype header, const QString &key)
{
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (!lines[i].key.isEmpty() && sameName(lines[i].key, key))
            return i;
    return -1;
}

QByteArray keyLine(const QString &key, const QString &value)
{
    return CodePage::fromUnicode(key + QLatin1Char('=') + value);
}

} // namespace

QString ReadIniValue(const QString &section, const QString &key, int readSize, const QString &path)
{
    const QList<IniLine> lines = readLines(path);
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return QString();
    const qsizetype at = findKey(lines, header, key);
    if (at < 0)
        return QString();
    QString value = ClipToBytes(lines[at].value, readSize - 1);
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0)
        value.truncate(nul);
    return value.trimmed();
}

namespace {
void setValue(QList<IniLine> &lines, const QString &section, const QString &key, const QString &value)
{
    const qsizetype header = findSection(lines, section);
    if (header < 0) {
        lines.append(IniLine{"[" + CodePage::fromUnicode(section) + "]", section, {}, {}});
        lines.append(IniLine{keyLine(key, value), {}, key, value});
    } else if (const qsizetype at = findKey(lines, header, key); at >= 0) {
        lines[at].raw = keyLine(key, value);
        lines[at].value = value;
    } else {
        // After the section's last non-blank line, so blank separators stay between sections.
        qsizetype insertAt = sectionEnd(lines, header);
        while (insertAt > header + 1 && lines[insertAt - 1].raw.trimmed().isEmpty())
            --insertAt;
        lines.insert(insertAt, IniLine{keyLine(key, value), {}, key, value});
    }
}

void writeLines(const QList<IniLine> &lines, const QString &path)
{
    QByteArray bytes;
    for (const IniLine &line : lines)
        bytes += line.raw + "\r\n";
    WriteWholeFile(path, bytes);
}
}

void WriteIniValue(const QString &section, const QString &key, const QString &value, const QString &path)
{
    QList<IniLine> lines = readLines(path);
    setValue(lines, section, key, value);
    writeLines(lines, path);
}

void WriteIniValues(const QString &section, const QList<std::pair<QString, QString>> &values,
                    const QString &path)
{
    QList<IniLine> lines = readLines(path);
    for (const auto &[key, value] : values)
        setValue(lines, section, key, value);
    writeLines(lines, path);
}
