#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

// The documents of a page that the page commands walk: the same-site named inline
// frames, then the same-site frames, each in document order, and last the page's own
// document. Pages are read by a snapshot script in the isolated world; which frames
// count is decided here, so that the choice can be tested without a browser.

// Frame name under which the page's own document is listed; never a real frame's name.
inline constexpr char TopDocumentFrameName[] = "No_Frame_No_Frame_No_Frame";

// The address up to and including the first "/" at or after its 10th character, after
// a "/" has been appended when missing: "http://a.b/c/d.html" gives "http://a.b/".
QString SiteRoot(const QString &address);

// JavaScript text of a function (name) giving the page's frame window of that name, or
// null. An empty name finds nothing; another site's frame is passed over, as its name
// cannot be read.
QString FrameWindowFunction();

// A script that answers
//   {url, frameCount,
//    iframes: [{name, address, content}], frames: [{name, address, content}],
//    top: content}
// where content is what `documentFunction` (JavaScript text of a function taking a
// document) returns for the document of the frame window of that name, or null when
// that document cannot be reached (no frame of that name, another site's frame).
// The address of a frame element is its absolute source address ("" without one).
QString FrameDocumentsScript(const QString &documentFunction);

struct FrameDocument
{
    QString frameName; // TopDocumentFrameName for the page's own document
    QJsonValue content;
};

// The document list from the script's answer. Inline frames count when they have a name;
// inline frames and frames count when their address starts with the site root of the
// page and their document could be reached. Frames are looked at only when the page has
// any. An answer that is not a snapshot gives an empty list.
QList<FrameDocument> SelectFrameDocuments(const QJsonValue &snapshot);
