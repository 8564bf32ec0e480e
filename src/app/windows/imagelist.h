#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// The program's one image list: picture keys ("FClose", "Site", "tobBrowB", …) of the
// tree, toolbars, window list and status strip mapped to icons. A key the desktop theme
// has a fitting icon for shows the theme's icon; the others a Qt standard icon or a
// picture of our own.
class ImageList
{
public:
    // The lock shown in the status strip for a secure page.
    static inline const QString SecureLock = QStringLiteral("SecurLock");

    // Null icon for an unknown key. Needs a QApplication.
    static QIcon icon(const QString &key);
    // Every known key.
    static QStringList keys();
};
