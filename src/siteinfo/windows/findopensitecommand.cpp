#include "siteinfo/windows/findopensitecommand.h"

#include "app/uiservices.h"
#include "siteinfo/findopensite.h"
#include "tree/nodekey.h"
#include "tree/windows/modTreeList.h"

void FindOpenSite(QTreeWidget *tree, SiteStore &store, const QString &pageAddress,
                  const std::function<void(const QString &key)> &showSiteInfo,
                  const std::function<void()> &applyAutoInput)
{
    const QList<int> ids = OpenSiteCandidates(store, pageAddress);
    if (ids.isEmpty())
        return;
    const int count = int(ids.size());
    for (int i = 1; i <= count; ++i) {
        const QString key = NodeKey::site(ids[i - 1]);
        SelectNode(tree, key);
        showSiteInfo(key);
        if (count == 1) {
            ui().beep();
        } else if (i < count
                   && ui().messageBox(FindOpenSiteQuestion(count, i), FindOpenSiteTitle(), UiServices::Icon::None,
                                      UiServices::Buttons::YesNo) != UiServices::Answer::Yes) {
            break;
        }
    }
    applyAutoInput();
}
