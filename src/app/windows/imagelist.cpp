#include "app/windows/imagelist.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

// Outside any namespace: Q_INIT_RESOURCE declares the resource's global initialiser.
static void initResources()
{
    Q_INIT_RESOURCE(vendrasel);
}

namespace {

// Where a key's picture comes from: a theme name (empty for none), then a standard icon,
// or else a picture of our own under :/icons/.
struct Source
{
    const char *key;
    const char *themeName;
    QStyle::StandardPixmap standard;
    const char *ownPicture;
};

constexpr auto NoStandard = QStyle::SP_CustomBase;

constexpr Source Sources[] = {
    // Tree and import tree
    {"FClose", "folder", NoStandard, "FClose.svg"},
    {"FOpen", "folder-open", NoStandard, "FOpen.svg"},
    {"Site", "text-html", NoStandard, "site.svg"},
    // Window list, tab strip and pane close boxes
    {"CloseBtn", "window-close", NoStandard, "CloseBtn.svg"},
    // Main toolbar
    {"info", "x-office-address-book", NoStandard, "info.svg"},
    {"picsave", "image-x-generic", NoStandard, "picsave.svg"},
    {"tobSepH", "", NoStandard, "tobSepH.svg"},
    {"windlist", "", NoStandard, "windlist.svg"},
    {"tobBrowB", "go-previous", QStyle::SP_ArrowBack, nullptr},
    {"tobBrowN", "go-next", QStyle::SP_ArrowForward, nullptr},
    {"tobBrowS", "process-stop", QStyle::SP_BrowserStop, nullptr},
    {"tobBrowR", "view-refresh", QStyle::SP_BrowserReload, nullptr},
    {"home2", "", NoStandard, "home2.svg"},
    {"tobBrowH", "go-home", NoStandard, "tobBrowH.svg"},
    {"addbm", "bookmark-new", NoStandard, "addbm.svg"},
    {"tobIDPass", "dialog-password", NoStandard, "tobIDPass.svg"},
    {"tobUserInfo", "", NoStandard, "tobUserInfo.svg"},
    {"engtojpn", "", NoStandard, "engtojpn.svg"},
    {"linklist", "", NoStandard, "linklist.svg"},
    {"newwin", "", NoStandard, "newwin.svg"},
    {"updir", "go-up", QStyle::SP_FileDialogToParent, nullptr},
    {"num2", "", NoStandard, "num2.svg"},
    {"num1", "", NoStandard, "num1.svg"},
    // Simple mode toolbars
    {"winTop", "", NoStandard, "winTop.svg"},
    {"winLS", "", NoStandard, "winLS.svg"},
    {"dbSerch", "", NoStandard, "dbSerch.svg"},
    {"folsite", "", NoStandard, "folsite.svg"},
    // Status strip
    {"SecurLock", "", NoStandard, "securlock.svg"},
};

// "dbSerchno" is "dbSerch" greyed out: no served browser to look up.
constexpr char SearchKey[] = "dbSerch";
constexpr char SearchOffKey[] = "dbSerchno";

void loadResources()
{
    // The pictures live in a static library; without this the linker may drop them.
    static const bool loaded = [] {
        initResources();
        return true;
    }();
    Q_UNUSED(loaded);
}

QIcon iconFrom(const Source &source)
{
    QIcon fallback;
    if (source.ownPicture)
        fallback = QIcon(QStringLiteral(":/icons/") + QLatin1String(source.ownPicture));
    else if (source.standard != NoStandard)
        fallback = QApplication::style()->standardIcon(source.standard);
    if (*source.themeName == '\0')
        return fallback;
    return QIcon::fromTheme(QLatin1String(source.themeName), fallback);
}

QIcon greyedOut(const QIcon &icon)
{
    QIcon grey;
    for (int size : {16, 24, 32, 48})
        grey.addPixmap(icon.pixmap(QSize(size, size), QIcon::Disabled));
    return grey;
}

QIcon makeIcon(const QString &key)
{
    if (key == QLatin1String(SearchOffKey))
        return greyedOut(ImageList::icon(QLatin1String(SearchKey)));
    for (const Source &source : Sources) {
        if (key == QLatin1String(source.key))
            return iconFrom(source);
    }
    return {};
}

} // namespace

QIcon ImageList::icon(const QString &key)
{
    loadResources();
    static QHash<QString, QIcon> cache;
    if (const auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    const QIcon icon = makeIcon(key);
    if (!icon.isNull())
        cache.insert(key, icon);
    return icon;
}

QStringList ImageList::keys()
{
    QStringList all;
    for (const Source &source : Sources)
        all.append(QLatin1String(source.key));
    all.append(QLatin1String(SearchOffKey));
    return all;
}
