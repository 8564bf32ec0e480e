#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The site search box's matching: the words of a search text and whether a node's text,
// as the tree shows it, holds them.

enum class SearchMode { And, Or };
enum class SearchDirection { Down, Up };

// The words of a search text: full-width spaces count as blanks; split at blanks, each
// piece trimmed, empty pieces dropped, all in lower case.
QStringList SearchWords(const QString &text);

// One search word as a pattern "*" + word + "*": inside the word "*" is any run of
// characters, "?" any one character, "#" any decimal digit (full-width ones too), and "[list]" any one character of
// the list ("[!list]" any other; "a-z" a range). A "[" that is never closed stands for
// itself. Letter case counts as given: callers lower both sides.
class SearchPattern
{
public:
    explicit SearchPattern(const QString &word);

    bool occursIn(QStringView text) const;

private:
    struct Token
    {
        enum Kind { Char, AnyOne, Digit, Set, AnyRun } kind;
        QChar ch;
        bool negate = false;
        QList<QPair<QChar, QChar>> ranges;

        bool matches(QChar c) const;
    };

    bool matchesFrom(QStringView text) const;

    QString m_plain; // the word, when it has no pattern characters
    bool m_isPlain = true;
    QList<Token> m_tokens; // "*" + word + "*", leading and trailing runs included
};

// A search: its words and whether all (And) or any (Or) must occur.
class SiteSearchQuery
{
public:
    SiteSearchQuery(const QString &text, SearchMode mode);

    // No words: nothing to look for.
    bool isEmpty() const { return m_patterns.isEmpty(); }
    // Whether the node's text, as shown (a folder with its count), matches.
    bool matches(const QString &nodeText) const;

private:
    QList<SearchPattern> m_patterns;
    SearchMode m_mode;
};
