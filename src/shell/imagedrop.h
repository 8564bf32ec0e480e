#pragma once

#include <QString>
#include <QUrl>

class QMimeData;

// What a drag dropped on the image save panel offers as a picture: a local file (a file
// manager's drag, or the file our own pages' drags carry), picture data, or the address
// of a picture that the drag shows as an <img>. A drag that only names a link offers
// nothing.
namespace ImageDrop {

struct Source
{
    enum class Kind { None, LocalFile, ImageData, Address };
    Kind kind = Kind::None;
    QString path; // LocalFile
    QUrl address; // Address
};

Source Classify(const QMimeData &data);

// A file name for a picture fetched from an address: its last path part without
// characters that a file name cannot hold; "image" when nothing is left.
QString FileNameForAddress(const QUrl &address);

} // namespace ImageDrop
