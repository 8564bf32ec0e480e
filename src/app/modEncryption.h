#pragma once

#include <QString>

// Reversible scrambling of stored credentials into printable ASCII: three characters
// for every plain character. Not encryption: it keeps values from being read at a glance.
QString ScrambleText(const QString &plain);
// Texts of two characters or fewer give "". A trailing piece shorter than three
// characters is ignored; characters outside the alphabet read as 0.
QString UnscrambleText(const QString &scrambled);
