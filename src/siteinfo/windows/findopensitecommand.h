#pragma once

#include <QString>

#include <functional>

class QTreeWidget;
class SiteStore;

// "現在開いているサイトを探す(&S)": selects the stored sites of the page shown one after
// the other, showing each in the site information panel (showSiteInfo with its node key)
// and asking before moving on, then fills the page from the site shown last
// (applyAutoInput). One hit only beeps; no hit does nothing.
void FindOpenSite(QTreeWidget *tree, SiteStore &store, const QString &pageAddress,
                  const std::function<void(const QString &key)> &showSiteInfo,
                  const std::function<void()> &applyAutoInput);
