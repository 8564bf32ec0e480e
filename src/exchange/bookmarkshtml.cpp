#include "exchange/bookmarkshtml.h"

#include "app/codepage.h"
#include "store/sitestore.h"
#include "tree/nodekey.h"
#include "tree/sitetree.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

constexpr qint64 MaxFileBytes = 256 * 1024 * 1024;
// Browsers nest folders a few levels deep; this only keeps a hostile file off the stack.
constexpr int MaxDepth = 256;

const QString NotBookmarks = QStringLiteral("ブラウザのブックマークファイル（HTML）ではありません。");
const QString Damaged = QStringLiteral("ブックマークファイルが壊れているか、途中で切れています。");
const QString TooDeep = QStringLiteral("ブックマークファイルのフォルダの入れ子が深すぎます。");

struct Failure
{
    QString message;
};

QString decodeFile(const QByteArray &bytes)
{
    if (bytes.contains('\0'))
        throw Failure{NotBookmarks};
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    static const QRegularExpression sjis(QStringLiteral(R"(charset\s*=\s*["']?(shift_jis|sjis|x-sjis|windows-31j|cp932))"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (QString::fromLatin1(body.left(2048)).contains(sjis))
        return CodePage::toUnicode(body);
    QStringDecoder decoder(QStringConverter::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        throw Failure{NotBookmarks};
    return text;
}

QString decodeEntities(const QString &text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z]{2,8});"));
    static const QHash<QString, QString> named = {
        {QStringLiteral("amp"), QStringLiteral("&")}, {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},  {QStringLiteral("quot"), QStringLiteral("\"")},
        {QStringLiteral("apos"), QStringLiteral("'")}, {QStringLiteral("nbsp"), QStringLiteral("\u00A0")},
    };
    QString out;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(at, match.capturedStart() - at);
        const QString name = match.captured(1);
        QString replacement = match.captured(0);
        if (name.startsWith(QLatin1Char('#'))) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name[1] == QLatin1Char('x') || name[1] == QLatin1Char('X'));
            const char32_t code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF))
                replacement = QString::fromUcs4(&code, 1);
        } else if (named.contains(name)) {
            replacement = named.value(name);
        }
        out += replacement;
        at = match.capturedEnd();
    }
    return out + text.mid(at);
}

// The HREF of a start tag; empty when it is missing.
QString hrefOf(const QString &tag)
{
    static const QRegularExpression href(QStringLiteral(R"re(\sHREF\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = href.match(tag);
    for (int group = 1; group <= 3; ++group)
        if (match.hasMatch() && match.capturedStart(group) >= 0)
            return decodeEntities(match.captured(group));
    return QString();
}

// The text up to the closing tag, markup removed, references resolved, blanks trimmed.
QString elementText(const QString &html, qsizetype &at, const QString &closing)
{
    const qsizetype end = html.indexOf(closing, at, Qt::CaseInsensitive);
    if (end < 0)
        throw Failure{Damaged};
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    QString text = html.mid(at, end - at);
    text.remove(markup);
    at = end + closing.size();
    return decodeEntities(text.trimmed());
}

class BookmarksParser
{
public:
    explicit BookmarksParser(const QString &html) : m_html(html) {}

    ImportNode parse()
    {
        ImportNode root;
        root.key = QStringLiteral("G0");
        root.text = QStringLiteral("Bookmarks");
        static const QRegularExpression header(QStringLiteral(R"(^\s*<!DOCTYPE\s+NETSCAPE-Bookmark-file-1\s*>)"),
                                               QRegularExpression::CaseInsensitiveOption);
        if (!header.match(m_html).hasMatch())
            throw Failure{NotBookmarks};
        bool seenList = false;
        QList<ImportNode *> open;
        ImportNode *pending = nullptr;
        qsizetype at = 0;
        while ((at = m_html.indexOf(QLatin1Char('<'), at)) >= 0) {
            if (m_html.mid(at, 4) == QLatin1String("<!--")) {
                const qsizetype end = m_html.indexOf(QStringLiteral("-->"), at);
                if (end < 0)
                    throw Failure{Damaged};
                at = end + 3;
                continue;
            }
            const qsizetype close = m_html.indexOf(QLatin1Char('>'), at);
            if (close < 0)
                throw Failure{Damaged};
            const QString tag = m_html.mid(at, close - at + 1);
            const QString name = tagName(tag);
            at = close + 1;
            if (name == QLatin1String("h1") && open.isEmpty()) {
                const QString title = elementText(m_html, at, QStringLiteral("</h1"));
                if (!title.isEmpty())
                    root.text = title;
            } else if (name == QLatin1String("dl")) {
                if (open.size() >= MaxDepth)
                    throw Failure{TooDeep};
                open.append(open.isEmpty() ? &root : pending ? pending : open.last());
                pending = nullptr;
                seenList = true;
            } else if (name == QLatin1String("/dl")) {
                if (open.isEmpty())
                    throw Failure{Damaged};
                open.removeLast();
                pending = nullptr;
            } else if (name == QLatin1String("h3") && !open.isEmpty()) {
                ImportNode folder;
                folder.key = QStringLiteral("G") + QString::number(m_folderCounter++);
                folder.text = elementText(m_html, at, QStringLiteral("</h3"));
                open.last()->children.append(std::move(folder));
                pending = &open.last()->children.last();
            } else if (name == QLatin1String("a") && !open.isEmpty()) {
                ImportNode bookmark;
                bookmark.key = QStringLiteral("S") + QString::number(m_fileCounter++);
                bookmark.url = hrefOf(tag).trimmed();
                bookmark.text = elementText(m_html, at, QStringLiteral("</a"));
                bookmark.siteName = bookmark.text;
                open.last()->children.append(std::move(bookmark));
                pending = nullptr;
            }
        }
        if (!seenList || !open.isEmpty())
            throw Failure{Damaged};
        return root;
    }

private:
    static QString tagName(const QString &tag)
    {
        static const QRegularExpression name(QStringLiteral(R"(^<(/?[A-Za-z0-9]+))"));
        return name.match(tag).captured(1).toLower();
    }

    const QString &m_html;
    int m_folderCounter = 1;
    int m_fileCounter = 0;
};

// Escaped text whose blanks at either end survive a reader that trims the element.
QString escapedName(const QString &name)
{
    QString escaped = HtmlEscaped(name);
    qsizetype lead = 0;
    while (lead < escaped.size() && escaped[lead] == QLatin1Char(' '))
        ++lead;
    if (lead == escaped.size())
        return QStringLiteral("&#32;").repeated(lead);
    qsizetype trail = 0;
    while (escaped[escaped.size() - 1 - trail] == QLatin1Char(' '))
        ++trail;
    return QStringLiteral("&#32;").repeated(lead) + escaped.mid(lead, escaped.size() - lead - trail)
        + QStringLiteral("&#32;").repeated(trail);
}

class BookmarksWriter
{
public:
    explicit BookmarksWriter(SiteStore &store) : m_store(store) {}

    QString write(const QList<TreeNode> &roots)
    {
        m_out = QStringLiteral(
            "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
            "<!-- This is an automatically generated file.\n"
            "     It will be read and overwritten.\n"
            "     DO NOT EDIT! -->\n"
            "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
            "<TITLE>Bookmarks</TITLE>\n"
            "<H1>Bookmarks</H1>\n");
        writeList(roots, 0);
        return m_out;
    }

private:
    void writeList(const QList<TreeNode> &nodes, int depth)
    {
        const QString indent(depth * 4, QLatin1Char(' '));
        m_out += indent + QStringLiteral("<DL><p>\n");
        for (const TreeNode &node : nodes) {
            if (NodeKey::isUserFolder(node.key))
                writeFolder(node, depth + 1);
            else if (NodeKey::isUserSite(node.key))
                writeSite(node, depth + 1);
        }
        m_out += indent + QStringLiteral("</DL><p>\n");
    }

    void writeFolder(const TreeNode &node, int depth)
    {
        const std::optional<FolderRecord> folder = m_store.folder(NodeKey::recordId(node.key));
        if (!folder)
            return;
        m_out += QString(depth * 4, QLatin1Char(' ')) + QStringLiteral("<DT><H3>") + escapedName(folder->FolderName)
            + QStringLiteral("</H3>\n");
        writeList(node.children, depth);
    }

    void writeSite(const TreeNode &node, int depth)
    {
        const std::optional<SiteRecord> site = m_store.site(NodeKey::recordId(node.key));
        // A bookmark is an address; a site without one has nothing to give a browser.
        if (!site || site->SiteURL.trimmed().isEmpty())
            return;
        m_out += QString(depth * 4, QLatin1Char(' ')) + QStringLiteral("<DT><A HREF=\"") + HtmlEscaped(site->SiteURL)
            + QStringLiteral("\">") + escapedName(site->SiteName) + QStringLiteral("</A>\n");
    }

    SiteStore &m_store;
    QString m_out;
};

} // namespace

BookmarksDocument ReadBookmarksHtml(const QByteArray &bytes)
{
    BookmarksDocument document;
    try {
        const QString html = decodeFile(bytes);
        document.root = BookmarksParser(html).parse();
    } catch (const Failure &failure) {
        document.error = failure.message;
    }
    return document;
}

BookmarksDocument ReadBookmarksFile(const QString &path)
{
    BookmarksDocument refused;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refused.error = QStringLiteral("ファイルを開けませんでした。");
        return refused;
    }
    if (file.size() > MaxFileBytes) {
        refused.error = NotBookmarks;
        return refused;
    }
    return ReadBookmarksHtml(file.readAll());
}

QByteArray BookmarksHtml(SiteStore &store, const QList<TreeNode> &roots)
{
    return BookmarksWriter(store).write(roots).toUtf8();
}

QString HtmlEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&#39;"); break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                out += QStringLiteral("&#%1;").arg(c.unicode());
            else
                out += c;
        }
    }
    return out;
}
