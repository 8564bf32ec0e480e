#pragma once

#include <QString>

// Keys of site tree nodes: "UG" + FolderID, "US" + SiteID, "UG0" for the top level.
// The first letter is the entry kind (U user, O preset), the second G folder or S site,
// and the record ID is the text from the third character on.
namespace NodeKey {
QString folder(int folderId);
QString site(int siteId);
inline QString top() { return QStringLiteral("UG0"); }

// The record ID of a key; 0 when the key carries none.
int recordId(const QString &key);
bool isUserFolder(const QString &key); // "UG*"
bool isUserSite(const QString &key);   // "US*"
bool isFolder(const QString &key);     // "?G*"
}

// Image list keys of the tree nodes.
namespace TreeImage {
inline QString folderClosed() { return QStringLiteral("FClose"); }
inline QString folderOpen() { return QStringLiteral("FOpen"); }
inline QString site() { return QStringLiteral("Site"); }
}
