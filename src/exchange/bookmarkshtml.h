#pragma once

#include "exchange/importtree.h"

#include <QByteArray>
#include <QList>
#include <QString>

class SiteStore;
struct TreeNode;

// The bookmarks file that Chromium and Firefox import and export (the Netscape bookmark
// file format).

struct BookmarksDocument
{
    ImportNode root; // "G0", with folders "G<n>" and bookmarks "S<m>" in file order
    QString error;   // why the file cannot be read; empty when it was read

    bool ok() const { return error.isEmpty(); }
};

BookmarksDocument ReadBookmarksHtml(const QByteArray &bytes);
BookmarksDocument ReadBookmarksFile(const QString &path);

// The tree as a bookmarks file in UTF-8: folders by their stored names, sites by name
// and URL; nothing else of a site leaves the program.
QByteArray BookmarksHtml(SiteStore &store, const QList<TreeNode> &roots);

// Text made safe inside HTML text and attribute values.
QString HtmlEscaped(const QString &text);
