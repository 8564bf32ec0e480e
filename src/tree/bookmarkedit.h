#pragma once

#include <QString>

#include <optional>

class SiteStore;

// The add-to-favourites dialog's writes. Adding a folder is the tree editor's AddFolder.

// What the dialog hands back: "" when nothing was added, "Add_F" when folders but no
// site were, "US" + ID for the registered site.
namespace BookmarkResult {
inline QString foldersAdded() { return QStringLiteral("Add_F"); }
}

// A new site in the folder of the node key ("UG" + ID, "UG0" for the top level) with
// the trimmed name (which may be empty) and address, Sort 1 and no login data. Its ID,
// or nullopt when nothing could be written.
std::optional<int> RegisterBookmark(SiteStore &store, const QString &folderKey, const QString &name,
                                    const QString &address);
