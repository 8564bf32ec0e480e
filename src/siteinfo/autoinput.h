#pragma once

#include <QList>
#include <QString>
#include <array>

class BrowserPage;

// The six login values of the site information panel, untrimmed, in the order
// ID, password, e-mail, spare 1, spare 2, spare 3.
using LoginValues = std::array<QString, 6>;

// Auto-input pattern: entries of frame "%%%" marker "%%%" input name "###", one after
// the other. The frame is a frame's name or MainDocumentFrame for the page's own
// document; the marker says which login value the input takes.
namespace AutoInputPattern {
inline constexpr char MainDocumentFrame[] = "$$$main";
inline constexpr char FieldSeparator[] = "%%%";
inline constexpr char EntryTerminator[] = "###";
// Markers in the order of LoginValues.
inline constexpr std::array<const char *, 6> Markers = {
    "z/z>u_ID", "z/z>u_Pass", "z/z>u_mail", "z/z>u_o1", "z/z>u_o2", "z/z>u_o3"};
}

// One input to fill: the frame holding it ("$$$main" for the page's own document), the
// login value and the input's name.
struct AutoInputEntry
{
    QString frame;
    QString value;
    QString inputName;

    bool operator==(const AutoInputEntry &) const = default;
};

// The entries of a pattern with the markers replaced by the login values. A piece without
// a separator (the empty one after the last "###", for one) and a piece without an input
// name give nothing. An entry whose value itself holds "###" or "%%%" is left out: those
// separators could not be told apart from the pattern's own.
QList<AutoInputEntry> AutoInputEntries(const QString &pattern, const LoginValues &values);

// A script that fills one entry and answers what it did: "set", "unchanged", or why it
// could not ("origin", "noframe", "noelement", "novalue", "failed"). It does nothing
// ("origin") when the page's location.origin is not the origin that was checked, as
// after a navigation between the check and the fill. The document is the page's own for
// "$$$main" or when the page has no frames, else the document of the named frame; the
// input is the first element of that name. A changed value fires input and change
// events, as typing would, so that the page's own scripts notice it.
QString AutoInputEntryScript(const AutoInputEntry &entry, const QString &origin);

// Fills the page from the pattern, one entry at a time with pending events handled in
// between, while the page is still at origin; inputs already holding their value are
// left alone and failing entries are passed over silently. A blank pattern does nothing.
// The page may go away meanwhile. Returns the number of inputs changed.
int ApplyAutoInput(BrowserPage *page, const QString &pattern, const LoginValues &values,
                   const QString &origin);

// The fill that needs no request: only into a page of the shown site (PageMatchesSite
// of the page's address and the site's URL), never elsewhere. Returns the inputs changed.
int ApplyAutoInputToSite(BrowserPage *page, const QString &pattern, const LoginValues &values,
                         const QString &siteUrl);

// The fill the user asked for (F12, tcmdIDPass): a page that is not of the shown site
// is filled only when the user says so, asked with No as the default. Returns the
// inputs changed.
int ApplyAutoInputOnRequest(BrowserPage *page, const QString &pattern, const LoginValues &values,
                            const QString &siteUrl);

// Host of an address for the load trigger: the text between "://" and the next "/",
// without a leading "www."; the no-match marker when the address has no "://".
QString AutoInputHost(const QString &address);

// Whether a completed page of `address` replays the pattern: the pattern is not blank
// and the page belongs to the shown site (PageMatchesSite).
bool ShouldApplyAutoInputOnLoad(const QString &pattern, const QString &address,
                                const QString &siteUrl);

// Keyed input: an empty value only beeps; any other is pasted into the page's focused
// input, which is then left with Tab. Without a page the value is only copied.
void PasteLoginValue(BrowserPage *page, const QString &value);
