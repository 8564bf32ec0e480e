#pragma once

#include <QString>

// What a line typed into the address bar asks for: a leading "go" or "ご" searches
// Google, a leading "ya" or "や" Yahoo! JAPAN (letter case ignored), anything else is
// an address.
struct AddressEntry
{
    enum class Kind { Empty, Address, GoogleSearch, YahooSearch };

    Kind kind = Kind::Empty;
    // The address, or the search words without the prefix.
    QString text;

    static AddressEntry parse(const QString &typed);
};

// Where the search page takes a search: the index of its form and the field's name.
struct SearchForm
{
    int form;
    QString field;

    static SearchForm google() { return {0, QStringLiteral("q")}; }
    static SearchForm yahoo() { return {1, QStringLiteral("P")}; }
};
