/*
 * Turns a stored auto-input pattern into one entry per input, builds a page script for each entry
 * and runs those scripts against a browser page. AutoInputEntries splits the pattern and puts the
 * login values in place of the markers. AutoInputEntryScript wraps one entry with the frame lookup
 * and an origin check, and ApplyAutoInput runs the entries one after another. ApplyAutoInputToSite
 * and ApplyAutoInputOnRequest allow the fill only after PageMatchesSite, the second asking the
 * user on a mismatch; the origin they pass is what stops a fill into a page that has navigated
 * since the check. PasteLoginValue handles a single keyed value.
 */
#include "siteinfo/autoinput.h"

#include "app/constants.h"
#include "app/uiservices.h"
#include "page/browserpage.h"
#include "siteinfo/framedocuments.h"
#include "siteinfo/siteorigin.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

namespace {
QString markerValue(const QString &marker, const LoginValues &values)
{
    // Markers and LoginValues share their index, so the position of the matching marker picks the
    // value: "z/z>u_Pass" sits at index 1 and gives values[1], the password.
    for (size_t i = 0; i < AutoInputPattern::Markers.size(); ++i) {
        if (marker == QLatin1String(AutoInputPattern::Markers[i]))
            return values[i];
    }
    // Text that is no marker comes back unchanged, so it is typed into the input literally.
    return marker;
}

bool holdsSeparator(const QString &value)
{
    return value.contains(QLatin1String(AutoInputPattern::EntryTerminator))
        || value.contains(QLatin1String(AutoInputPattern::FieldSeparator));
}
}

QList<AutoInputEntry> AutoInputEntries(const QString &pattern, const LoginValues &values)
{
    QList<AutoInputEntry> entries;
    // A pattern ending in "###" leaves an empty last piece, which is dropped below for having
    // fewer than three parts. "$$$main%%%z/z>u_ID%%%user###" gives one entry {"$$$main",
    // values[0], "user"}; any parts after the third are ignored.
    const QStringList pieces = pattern.split(QLatin1String(AutoInputPattern::EntryTerminator));
    for (const QString &piece : pieces) {
        const QStringList parts = piece.split(QLatin1String(AutoInputPattern::FieldSeparator));
        if (parts.size() < 3)
            continue;
        const QString value = markerValue(parts.at(1), values);
        if (holdsSeparator(value))
            continue;
        entries.append({parts.at(0), value, parts.at(2)});
    }
    return entries;
}

QString AutoInputEntryScript(const AutoInputEntry &entry, const QString &origin)
{
    // The arguments pass through a JSON array so each string becomes a quoted, escaped JavaScript
    // literal; mid(1).chopped(1) strips the brackets, leaving "origin","frame","name","value" to
    // follow frameWindow in the call.
    const QJsonArray arguments{origin, entry.frame, entry.inputName, entry.value};
    // The multi-argument arg() fills %1 to %3 in one pass, so a "%" inside the inserted function
    // text or values is not taken for a placeholder; a named frame is ignored on a page with no
    // frames.
    return QStringLiteral(R"JS((function (frameWindow, origin, frame, name, value) {
    try {
        if (location.origin !== origin)
            return 'origin';
        var doc = document;
        if (frame !== '%1' && window.frames.length !== 0) {
            var target = frameWindow(frame);
            if (!target)
                return 'noframe';
            doc = target.document;
        }
        var found = doc.getElementsByName(name);
        if (found.length === 0)
            return 'noelement';
        var input = found[0];
        if (typeof input.value !== 'string')
            return 'novalue';
        if (input.value === value)
            return 'unchanged';
        input.value = value;
        input.dispatchEvent(new Event('input', { bubbles: true }));
        input.dispatchEvent(new Event('change', { bubbles: true }));
        return 'set';
    } catch (e) {
        return 'failed';
    }
})(%2, %3))JS")
        .arg(QLatin1String(AutoInputPattern::MainDocumentFrame), FrameWindowFunction(),
             QString::fromUtf8(QJsonDocument(arguments).toJson(QJsonDocument::Compact)).mid(1).chopped(1));
}

int ApplyAutoInput(BrowserPage *page, const QString &pattern, const LoginValues &values, const QString &origin)
{
    if (pattern.trimmed().isEmpty())
        return 0;
    // processEvents below can run code that deletes the page; the QPointer then reads null and the
    // loop stops before using it.
    QPointer<BrowserPage> guard(page);
    int changed = 0;
    for (const AutoInputEntry &entry : AutoInputEntries(pattern, values)) {
        if (!guard)
            break;
        // Only the answer "set" counts; "unchanged" and the failure answers add nothing.
        if (guard->runScript(AutoInputEntryScript(entry, origin)) == QJsonValue(QStringLiteral("set")))
            ++changed;
        // Handling pending events between entries keeps the window responsive during a long
        // pattern, which is why the page is checked again at the top of each pass.
        QCoreApplication::processEvents();
    }
    return changed;
}

QString AutoInputHost(const QString &address)
{
    const qsizetype scheme = address.indexOf(QLatin1String("://"));
    if (scheme < 0)
        return QString::fromLatin1(Keys::NoMatchMarker);
    QString host = address.mid(scheme + 3).section(QLatin1Char('/'), 0, 0);
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

bool ShouldApplyAutoInputOnLoad(const QString &pattern, const QString &address,
                                const QString &siteUrl)
{
    if (pattern.trimmed().isEmpty())
        return false;
    // Same matching rule as ApplyAutoInputToSite, so the load trigger and the fill agree on which
    // pages are the site's.
    return PageMatchesSite(QUrl(address), StoredSiteUrl(siteUrl));
}

int ApplyAutoInputToSite(BrowserPage *page, const QString &pattern, const LoginValues &values,
                         const QString &siteUrl)
{
    if (!page || pattern.trimmed().isEmpty())
        return 0;
    const QUrl address(page->url());
    if (!PageMatchesSite(address, StoredSiteUrl(siteUrl)))
        return 0;
    // The origin comes from the address just matched, so the script answers "origin" and changes
    // nothing if the page has moved elsewhere by the time it runs.
    return ApplyAutoInput(page, pattern, values, PageOrigin(address));
}

int ApplyAutoInputOnRequest(BrowserPage *page, const QString &pattern, const LoginValues &values,
                            const QString &siteUrl)
{
    if (!page || pattern.trimmed().isEmpty())
        return 0;
    QPointer<BrowserPage> guard(page);
    // A matching page goes straight to the fill; only a mismatch asks, and any answer but Yes
    // stops.
    if (!PageMatchesSite(QUrl(page->url()), StoredSiteUrl(siteUrl))
        && ui().messageBox(QStringLiteral("このページは登録されたサイトと異なるアドレスです。入力しますか？"),
                           QStringLiteral("確認"), UiServices::Icon::Question, UiServices::Buttons::YesNoDefaultNo)
            != UiServices::Answer::Yes)
        return 0;
    // The modal question runs its own event loop, in which the page can be destroyed.
    if (!guard)
        return 0;
    // The page the user agreed to, as it names itself; a navigation since then stops the fill.
    const QJsonValue origin = guard->runScript(QStringLiteral("location.origin"));
    // A page that gives no string origin is not filled at all.
    if (!origin.isString())
        return 0;
    return ApplyAutoInput(guard, pattern, values, origin.toString());
}

void PasteLoginValue(BrowserPage *page, const QString &value)
{
    if (value.isEmpty()) {
        ui().beep();
        return;
    }
    if (page) {
        page->pasteAndTab(value);
        return;
    }
    // The clipboard is cleared before the value is put on it as a secret.
    ui().clearClipboard();
    ui().setClipboardSecret(value);
}
