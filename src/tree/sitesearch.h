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

// The text in lower case, character by character, written into buffer (reused between
// calls so that a search over many nodes allocates nothing).
void LowerCaseInto(QStringView text, QString &buffer);
// The text in lower case; the text itself, shared rather than copied, when no character
// changes (most names of a Japanese site book).
QString LowerCased(const QString &text);

// One search word as a pattern "*" + word + "*": inside the word "*" is any run of
// characters, "?" any one character, "#" any decimal digit (full-width ones too), and
// "[list]" any one character of the list ("[!list]" any other; "a-z" a range). A "["
// that is never closed stands for itself. Letter case counts as given: callers lower
// both sides.
class SearchPattern
{
public:
    explicit SearchPattern(const QString &word);

    bool occursIn(QStringView text) const;

private:
    // Matches exactly one character.
    struct Token
    {
        enum Kind { Char, AnyOne, Digit, Set } kind;
        QChar ch;
        bool negate = false;
        QList<QPair<QChar, QChar>> ranges;

        bool matches(QChar c) const;
    };

    // The tokens between two "*": a fixed number of characters.
    struct Segment
    {
        QList<Token> tokens;
        QString literal; // the text, when every token is a plain character
        int anchor = -1; // index of the first plain character, -1 when none

        qsizetype findIn(QStringView text, qsizetype from) const;
        bool matchesAt(QStringView text, qsizetype at) const;
    };

    void addToken(const Token &token);
    void endSegment();

    QList<Segment> m_segments;
    Segment m_open;
};

// A search: its words and whether all (And) or any (Or) must occur.
class SiteSearchQuery
{
public:
    SiteSearchQuery(const QString &text, SearchMode mode);

    // No words: nothing to look for.
    bool isEmpty() const { return m_patterns.isEmpty(); }
    // Whether the node's text, as shown (a folder with its count), matches.
    bool matches(QStringView nodeText) const;
    // The same for a text already in lower case (LowerCaseInto).
    bool matchesLowered(QStringView lowered) const;

private:
    QList<SearchPattern> m_patterns;
    SearchMode m_mode;
    mutable QString m_lowered;
};
