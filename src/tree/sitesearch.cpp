#include "tree/sitesearch.h"

namespace {

QChar lowerChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return QChar(u >= 'A' && u <= 'Z' ? u + 32 : u);
    if (u >= 0x3000 && u < 0xA000)
        return c; // kana and CJK ideographs have no case
    return c.toLower();
}

} // namespace

void LowerCaseInto(QStringView text, QString &buffer)
{
    buffer.resize(text.size());
    QChar *out = buffer.data();
    for (QChar c : text)
        *out++ = lowerChar(c);
}

QString LowerCased(const QString &text)
{
    for (QChar c : text) {
        if (lowerChar(c) != c) {
            QString lowered;
            LowerCaseInto(text, lowered);
            return lowered;
        }
    }
    return text;
}

QStringList SearchWords(const QString &text)
{
    QString blanks = text;
    blanks.replace(QChar(0x3000), QLatin1Char(' '));
    QStringList words;
    for (const QString &piece : blanks.split(QLatin1Char(' '))) {
        const QString word = piece.trimmed();
        if (!word.isEmpty()) {
            QString lowered;
            LowerCaseInto(word, lowered);
            words.append(lowered);
        }
    }
    return words;
}

bool SearchPattern::Token::matches(QChar c) const
{
    switch (kind) {
    case Char:
        return c == ch;
    case AnyOne:
        return true;
    case Digit:
        return c.isDigit();
    case Set: {
        bool inSet = false;
        for (const auto &[low, high] : ranges)
            inSet = inSet || (c >= low && c <= high);
        return inSet != negate;
    }
    }
    return false;
}

bool SearchPattern::Segment::matchesAt(QStringView text, qsizetype at) const
{
    for (qsizetype k = 0; k < tokens.size(); ++k)
        if (!tokens[k].matches(text.at(at + k)))
            return false;
    return true;
}

// The first place at or after from where the segment matches; -1 when there is none.
qsizetype SearchPattern::Segment::findIn(QStringView text, qsizetype from) const
{
    if (!literal.isEmpty())
        return text.indexOf(literal, from);
    const qsizetype length = tokens.size();
    for (qsizetype at = from; at + length <= text.size(); ++at) {
        if (anchor >= 0) {
            // Jump to the next place where the plain character fits.
            const qsizetype hit = text.indexOf(tokens[anchor].ch, at + anchor);
            if (hit < 0)
                return -1;
            at = hit - anchor;
            if (at + length > text.size())
                return -1;
        }
        if (matchesAt(text, at))
            return at;
    }
    return -1;
}

void SearchPattern::addToken(const Token &token)
{
    if (token.kind == Token::Char && m_open.anchor < 0)
        m_open.anchor = int(m_open.tokens.size());
    m_open.tokens.append(token);
}

void SearchPattern::endSegment()
{
    if (m_open.tokens.isEmpty())
        return;
    QString literal;
    for (const Token &token : m_open.tokens) {
        if (token.kind != Token::Char) {
            literal.clear();
            break;
        }
        literal.append(token.ch);
    }
    m_open.literal = literal;
    m_segments.append(m_open);
    m_open = Segment();
}

SearchPattern::SearchPattern(const QString &word)
{
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        const qsizetype close = c == QLatin1Char('[') ? word.indexOf(QLatin1Char(']'), i + 1) : -1;
        if (c == QLatin1Char('*')) {
            endSegment();
        } else if (c == QLatin1Char('?')) {
            addToken(Token{Token::AnyOne, {}, false, {}});
        } else if (c == QLatin1Char('#')) {
            addToken(Token{Token::Digit, {}, false, {}});
        } else if (close > i) {
            QStringView list = QStringView(word).mid(i + 1, close - i - 1);
            i = close;
            if (list.isEmpty())
                continue; // "[]" matches no character at all
            Token set{Token::Set, {}, false, {}};
            if (list.startsWith(QLatin1Char('!'))) {
                set.negate = true;
                list = list.mid(1);
            }
            for (qsizetype k = 0; k < list.size(); ++k) {
                // "-" between two characters is a range; at either end it stands for itself.
                if (k + 2 < list.size() && list.at(k + 1) == QLatin1Char('-')) {
                    set.ranges.append({list.at(k), list.at(k + 2)});
                    k += 2;
                } else {
                    set.ranges.append({list.at(k), list.at(k)});
                }
            }
            addToken(set);
        } else {
            addToken(Token{Token::Char, c, false, {}});
        }
    }
    endSegment();
}

// The pattern is "*" s1 "*" s2 … "*": each segment, of fixed length, taken at its first
// place after the one before, decides the match.
bool SearchPattern::occursIn(QStringView text) const
{
    qsizetype from = 0;
    for (const Segment &segment : m_segments) {
        const qsizetype at = segment.findIn(text, from);
        if (at < 0)
            return false;
        from = at + segment.tokens.size();
    }
    return true;
}

SiteSearchQuery::SiteSearchQuery(const QString &text, SearchMode mode) : m_mode(mode)
{
    for (const QString &word : SearchWords(text))
        m_patterns.append(SearchPattern(word));
}

bool SiteSearchQuery::matches(QStringView nodeText) const
{
    LowerCaseInto(nodeText, m_lowered);
    return matchesLowered(m_lowered);
}

bool SiteSearchQuery::matchesLowered(QStringView lowered) const
{
    if (m_patterns.isEmpty())
        return false;
    for (const SearchPattern &pattern : m_patterns) {
        const bool found = pattern.occursIn(lowered);
        if (m_mode == SearchMode::Or && found)
            return true;
        if (m_mode == SearchMode::And && !found)
            return false;
    }
    return m_mode == SearchMode::And;
}
