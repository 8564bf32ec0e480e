#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The parts of an ID Manager XML export that the import reads.
struct IdmEntry
{
    bool folder = false;  // "folder" element, else "item"
    QString name;         // text of the element's first attribute
    bool hasChildren = false;
    QList<IdmEntry> children; // folders: their "folder" and "item" children, in order

    // Items: the trimmed texts of their children; empty when missing.
    QString url, account, password, email, item1, item2, comment;
};

struct IdmDocument
{
    QList<IdmEntry> topLevel; // the first "folder" or "item" element and its siblings
    QString error;            // why the file cannot be read; empty when it was read

    bool ok() const { return error.isEmpty(); }
};

// Reads the document in the encoding its byte-order mark or XML declaration names
// (UTF-8, UTF-16, Shift_JIS). Nothing outside the file is ever read: a document type
// that declares entities or names an outside file is refused, and so is any entity
// other than the five predefined ones and character references.
IdmDocument ReadIdmXml(const QByteArray &bytes);
IdmDocument ReadIdmFile(const QString &path);

// Nodes the progress bar counts: a folder 1 plus its children, an item 1.
int CountIdmEntries(const QList<IdmEntry> &entries);
