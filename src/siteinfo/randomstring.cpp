#include "siteinfo/randomstring.h"

#include <QRandomGenerator>

namespace RandomString {

namespace {

// The 36 characters after the first: k = 1 … 26 give "a" … "z", k = 27 … 36 give "0" … "9".
QChar letterOrDigit(int k)
{
    return k <= 26 ? QChar(96 + k) : QChar(k + 21);
}

} // namespace

QString MakeProposal()
{
    return MakeProposal(*QRandomGenerator::system());
}

QString MakeProposal(QRandomGenerator &generator)
{
    QString proposal;
    proposal.reserve(Length);
    proposal.append(QChar(97 + int(generator.bounded(26))));
    for (int i = 1; i < Length; ++i)
        proposal.append(letterOrDigit(1 + int(generator.bounded(36))));
    return proposal;
}

} // namespace RandomString
