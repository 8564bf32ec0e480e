#pragma once

#include "tree/sitetree.h"

#include <QList>

class SiteStore;

// "CSV形式(&C)": every site with its login data in plain text, after a save dialog and
// the overwrite question; ends with a beep.
void ExportCsv(SiteStore &store);

// "ブックマーク（HTML）(&H)": the site tree as a bookmarks file that browsers import.
void ExportBookmarksHtml(SiteStore &store, const QList<TreeNode> &shownTree);
