#pragma once

#include <QString>

class QRandomGenerator;

// Proposals for a new user ID or password: a lowercase letter "a"-"z" followed by seven
// characters each a lowercase letter or a digit "0"-"9" (a letter 26 times in 36).
namespace RandomString {

inline constexpr int Length = 8;

// Draws from the operating system's secure source unless told otherwise.
QString MakeProposal();
QString MakeProposal(QRandomGenerator &generator);

} // namespace RandomString
