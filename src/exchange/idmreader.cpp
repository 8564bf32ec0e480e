#include "exchange/idmreader.h"

#include "app/codepage.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <pugixml.hpp>

#include <cstring>

namespace {

// Far beyond any real export; keeps a huge or hostile file from exhausting memory.
constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;
// Deeper nesting than this is no ID Manager export; it would only exhaust the stack.
constexpr int MaxDepth = 256;

const QString NotXml = QStringLiteral("XMLファイルとして読み込めませんでした。");
const QString Damaged = QStringLiteral("XMLファイルが壊れているか、途中で切れています。");
const QString OutsideReference = QStringLiteral(
    "外部のファイルを参照するか、実体を宣言しているXMLファイルは読み込めません。");
const QString UnknownEncoding = QStringLiteral("XMLファイルの文字コード（%1）には対応していません。");
const QString TooDeep = QStringLiteral("XMLファイルの入れ子が深すぎます。");

struct Failure
{
    QString message;
};

QString declaredEncoding(const QByteArray &bytes)
{
    static const QRegularExpression declaration(QStringLiteral(
        R"(^\s*<\?xml\s[^>]*?encoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(bytes.left(200)));
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

QString strictDecode(QStringConverter::Encoding encoding, const QByteArray &bytes)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw Failure{NotXml};
    return text;
}

// The document as text, after its byte-order mark or declared encoding.
QString decodeDocument(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return strictDecode(QStringConverter::Utf8, bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return strictDecode(QStringConverter::Utf16LE, bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return strictDecode(QStringConverter::Utf16BE, bytes.mid(2));
    if (bytes.startsWith(QByteArray("<\0?\0", 4)))
        return strictDecode(QStringConverter::Utf16LE, bytes);
    if (bytes.startsWith(QByteArray("\0<\0?", 4)))
        return strictDecode(QStringConverter::Utf16BE, bytes);
    const QString encoding = declaredEncoding(bytes);
    if (encoding.isEmpty() || encoding == QLatin1String("utf-8") || encoding == QLatin1String("utf8")
        || encoding == QLatin1String("us-ascii"))
        return strictDecode(QStringConverter::Utf8, bytes);
    static const QStringList shiftJis = {
        QStringLiteral("shift_jis"), QStringLiteral("shift-jis"), QStringLiteral("sjis"),
        QStringLiteral("x-sjis"), QStringLiteral("windows-31j"), QStringLiteral("cp932"),
        QStringLiteral("ms_kanji"), QStringLiteral("csshiftjis"),
    };
    if (shiftJis.contains(encoding))
        return CodePage::toUnicode(bytes);
    if (encoding == QLatin1String("iso-8859-1") || encoding == QLatin1String("latin1"))
        return QString::fromLatin1(bytes);
    throw Failure{UnknownEncoding.arg(encoding)};
}

// Text with its references resolved: the five predefined entities and character
// references only. Anything else makes the document unreadable.
QString resolveReferences(const char *raw)
{
    const QString text = QString::fromUtf8(raw);
    if (!std::strchr(raw, '&'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            out.append(text[i]);
            continue;
        }
        const qsizetype end = text.indexOf(QLatin1Char(';'), i);
        if (end < 0 || end - i > 12)
            throw Failure{Damaged};
        const QString name = text.mid(i + 1, end - i - 1);
        static const QHash<QString, QChar> predefined = {
            {QStringLiteral("lt"), u'<'}, {QStringLiteral("gt"), u'>'}, {QStringLiteral("amp"), u'&'},
            {QStringLiteral("apos"), u'\''}, {QStringLiteral("quot"), u'"'},
        };
        if (predefined.contains(name)) {
            out.append(predefined.value(name));
        } else if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const uint code = name.startsWith(QLatin1String("#x")) ? name.mid(2).toUInt(&ok, 16)
                                                                   : name.mid(1).toUInt(&ok, 10);
            const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
                || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
            if (!ok || !allowed)
                throw Failure{Damaged};
            out.append(QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1));
        } else {
            throw Failure{OutsideReference};
        }
        i = end;
    }
    return out;
}

void refuseOutsideReferences(const pugi::xml_document &doc)
{
    for (pugi::xml_node node : doc.children()) {
        if (node.type() != pugi::node_doctype)
            continue;
        const QString declaration = QString::fromUtf8(node.value());
        static const QRegularExpression outside(QStringLiteral(R"(\b(ENTITY|SYSTEM|PUBLIC)\b)"));
        if (declaration.contains(outside))
            throw Failure{OutsideReference};
    }
}

// Checks every text and attribute of the document, so that a bad reference anywhere
// refuses the whole file, as a conforming reader would.
void checkReferences(pugi::xml_node node, int depth)
{
    if (depth > MaxDepth)
        throw Failure{TooDeep};
    for (pugi::xml_attribute attribute : node.attributes())
        if (std::strchr(attribute.value(), '&'))
            resolveReferences(attribute.value());
    if (node.type() == pugi::node_pcdata && std::strchr(node.value(), '&'))
        resolveReferences(node.value());
    for (pugi::xml_node child : node.children())
        checkReferences(child, depth + 1);
}

// All text below the node, in document order.
QString textOf(pugi::xml_node node)
{
    QString text;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata)
            text += resolveReferences(child.value());
        else if (child.type() == pugi::node_cdata)
            text += QString::fromUtf8(child.value());
        else if (child.type() == pugi::node_element)
            text += textOf(child);
    }
    return text;
}

bool isEntry(pugi::xml_node node)
{
    return node.type() == pugi::node_element
        && (std::strcmp(node.name(), "folder") == 0 || std::strcmp(node.name(), "item") == 0);
}

pugi::xml_node firstEntry(pugi::xml_node node)
{
    for (pugi::xml_node child : node.children()) {
        if (isEntry(child))
            return child;
        if (pugi::xml_node found = firstEntry(child))
            return found;
    }
    return {};
}

QString IdmEntry::*itemField(const char *name)
{
    static const std::pair<const char *, QString IdmEntry::*> fields[] = {
        {"url", &IdmEntry::url},     {"account", &IdmEntry::account}, {"password", &IdmEntry::password},
        {"e-mail", &IdmEntry::email}, {"item1", &IdmEntry::item1},     {"item2", &IdmEntry::item2},
        {"comment", &IdmEntry::comment},
    };
    for (const auto &[fieldName, member] : fields)
        if (std::strcmp(name, fieldName) == 0)
            return member;
    return nullptr;
}

void readItemField(IdmEntry &entry, pugi::xml_node child)
{
    QString IdmEntry::*field = itemField(child.name());
    if (!field)
        return;
    const QString value = textOf(child).trimmed();
    if (!value.isEmpty())
        entry.*field = value;
}

IdmEntry readEntry(pugi::xml_node node)
{
    IdmEntry entry;
    entry.folder = std::strcmp(node.name(), "folder") == 0;
    entry.name = resolveReferences(node.first_attribute().value());
    entry.hasChildren = bool(node.first_child());
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (entry.folder) {
            if (isEntry(child))
                entry.children.append(readEntry(child));
        } else {
            readItemField(entry, child);
        }
    }
    return entry;
}

// The document in UTF-8 for the parser; UTF-8 input is only checked, not converted.
QByteArray utf8Document(const QByteArray &bytes)
{
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArray body = bom ? bytes.mid(3) : bytes;
    const QString encoding = bom ? QString() : declaredEncoding(bytes);
    const bool declaredUtf8 = encoding.isEmpty() || encoding == QLatin1String("utf-8")
        || encoding == QLatin1String("utf8") || encoding == QLatin1String("us-ascii");
    if ((bom || (declaredUtf8 && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF")
                 && !bytes.startsWith(QByteArray("<\0", 2)) && !bytes.startsWith(QByteArray("\0<", 2))))) {
        if (!QByteArrayView(body).isValidUtf8() || body.contains('\0'))
            throw Failure{NotXml};
        return body;
    }
    const QString text = decodeDocument(bytes);
    if (text.contains(QChar(0)))
        throw Failure{NotXml};
    return text.toUtf8();
}

IdmDocument readDocument(const QByteArray &bytes)
{
    const QByteArray utf8 = utf8Document(bytes);
    pugi::xml_document doc;
    // No escapes: references are resolved above, where anything but the predefined
    // ones is refused. The document type is kept only to be inspected.
    const unsigned flags = pugi::parse_cdata | pugi::parse_wconv_attribute | pugi::parse_eol
        | pugi::parse_doctype;
    const pugi::xml_parse_result parsed = doc.load_buffer(utf8.constData(), size_t(utf8.size()), flags,
                                                          pugi::encoding_utf8);
    if (!parsed)
        throw Failure{parsed.status == pugi::status_end_element_mismatch
                              || parsed.status == pugi::status_unrecognized_tag
                          ? Damaged
                          : NotXml};
    if (!doc.document_element())
        throw Failure{NotXml};
    refuseOutsideReferences(doc);
    checkReferences(doc, 0);

    IdmDocument result;
    for (pugi::xml_node node = firstEntry(doc); node; node = node.next_sibling())
        if (isEntry(node))
            result.topLevel.append(readEntry(node));
    return result;
}

} // namespace

IdmDocument ReadIdmXml(const QByteArray &bytes)
{
    try {
        return readDocument(bytes);
    } catch (const Failure &failure) {
        IdmDocument refused;
        refused.error = failure.message;
        return refused;
    }
}

IdmDocument ReadIdmFile(const QString &path)
{
    QFile file(path);
    IdmDocument refused;
    if (!file.open(QIODevice::ReadOnly)) {
        refused.error = QStringLiteral("ファイルを開けませんでした。");
        return refused;
    }
    if (file.size() > MaxFileBytes) {
        refused.error = NotXml;
        return refused;
    }
    return ReadIdmXml(file.readAll());
}

int CountIdmEntries(const QList<IdmEntry> &entries)
{
    int count = 0;
    for (const IdmEntry &entry : entries)
        count += 1 + (entry.folder ? CountIdmEntries(entry.children) : 0);
    return count;
}
