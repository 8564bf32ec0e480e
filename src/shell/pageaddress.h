#pragma once

#include <QString>
#include <QUrl>

// Addresses compared as a browser reports them: "http://host" and "http://host/" are the
// same page, as are a default port written out or left away, letters of the scheme and
// host in either case, and "." or ".." segments in the path.
QUrl NormalisedAddress(const QString &address);
bool SameAddress(const QString &a, const QString &b);
