#pragma once

#include <QString>

#include <functional>

class BrowserPage;

// The page conversion command on one page: a link list or a frame address list written
// to a file that the caller then opens in a new window, or the page rewritten in place.

// Modes 0, 1, 2 and 20. Writes the whole file or nothing: false when the page could not
// be read or the file not written.
bool MakeLinkList(BrowserPage &page, const QString &outputPath, int mode);

// Modes 3 and 4: rewrites the page's own document (not its frames); steps that fail are
// skipped. False when the page did not answer.
bool ConvertPageInPlace(BrowserPage &page, int mode);

// The script that rewrites the page for mode 3 or 4.
QString ConvertPageScript(int mode);

// The page conversion command on the current page: modes 3 and 4 rewrite it; the others
// write the list to listPath and hand its address to openList only once the whole file is
// written. A list that could not be made is reported and nothing is opened.
void RunPageConversion(BrowserPage &page, int mode, const QString &listPath,
                       const std::function<void(const QString &address)> &openList);
