#include "tree/sitesearch.h"

namespace {

const QString PatternCharacters = QStringLiteral("*?#[");

bool isPlain(const QString &word)
{
    for (QChar c : word)
        if (PatternCharacters.contains(c))
            return false;
    return true;
}

} // namespace

QStringList SearchWords(const QString &text)
{
    QString blanks = text;
    blanks.replace(QChar(0x3000), QLatin1Char(' '));
    QStringList words;
    for (const QString &piece : blanks.split(QLatin1Char(' '))) {
        const QString word = piece.trimmed();
        if (!word.isEmpty())
            words.append(word.toLower());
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
    case AnyRun:
        break;
    }
    return false;
}

SearchPattern::SearchPattern(const QString &word)
{
    m_isPlain = isPlain(word);
    if (m_isPlain) {
        m_plain = word;
        return;
    }
    const auto addRun = [this] {
        if (m_tokens.isEmpty() || m_tokens.last().kind != Token::AnyRun)
            m_tokens.append(Token{Token::AnyRun, {}, false, {}});
    };
    addRun();
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (c == QLatin1Char('*')) {
            addRun();
        } else if (c == QLatin1Char('?')) {
            m_tokens.append(Token{Token::AnyOne, {}, false, {}});
        } else if (c == QLatin1Char('#')) {
            m_tokens.append(Token{Token::Digit, {}, false, {}});
        } else if (c == QLatin1Char('[') && word.indexOf(QLatin1Char(']'), i + 1) > i) {
            const qsizetype close = word.indexOf(QLatin1Char(']'), i + 1);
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
            m_tokens.append(set);
        } else {
            m_tokens.append(Token{Token::Char, c, false, {}});
        }
    }
    addRun();
}

bool SearchPattern::occursIn(QStringView text) const
{
    if (m_isPlain)
        return text.contains(m_plain);
    return matchesFrom(text);
}

// Glob matching: on a mismatch the last "*" takes one more character and matching
// resumes after it.
bool SearchPattern::matchesFrom(QStringView text) const
{
    const qsizetype count = m_tokens.size();
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype runToken = -1;
    qsizetype runEnd = 0;
    while (t < text.size()) {
        if (p < count && m_tokens[p].kind == Token::AnyRun) {
            runToken = p++;
            runEnd = t;
        } else if (p < count && m_tokens[p].matches(text.at(t))) {
            ++p;
            ++t;
        } else if (runToken >= 0) {
            p = runToken + 1;
            t = ++runEnd;
        } else {
            return false;
        }
    }
    while (p < count && m_tokens[p].kind == Token::AnyRun)
        ++p;
    return p == count;
}

SiteSearchQuery::SiteSearchQuery(const QString &text, SearchMode mode) : m_mode(mode)
{
    for (const QString &word : SearchWords(text))
        m_patterns.append(SearchPattern(word));
}

bool SiteSearchQuery::matches(const QString &nodeText) const
{
    if (m_patterns.isEmpty())
        return false;
    const QString text = nodeText.toLower();
    for (const SearchPattern &pattern : m_patterns) {
        const bool found = pattern.occursIn(text);
        if (m_mode == SearchMode::Or && found)
            return true;
        if (m_mode == SearchMode::And && !found)
            return false;
    }
    return m_mode == SearchMode::And;
}
