#pragma once

#include <QString>
#include <QUrl>

// Which pages may receive a stored site's login data.
//
// A page matches a site when it is http or https (never http for a site stored as
// https), its host without a leading "www." equals the stored host without "www." or
// ends the stored host at a label boundary ("example.com" for "login.example.com",
// never "xample.com", never a single label such as "com"; host names compare without
// regard to letter case), and its port equals the stored one (a scheme's default port
// counts as the default, so http and https on their default ports agree).
bool PageMatchesSite(const QUrl &page, const QUrl &stored);

// The stored site address as typed in the site book: trimmed, with "http://" assumed
// when the text names no scheme.
QUrl StoredSiteUrl(const QString &text);

// The origin as a page's location.origin reports it ("https://example.com",
// "http://127.0.0.1:8080"); empty for addresses other than http and https.
QString PageOrigin(const QUrl &page);
