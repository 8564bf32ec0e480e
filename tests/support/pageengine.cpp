#include "support/pageengine.h"

#include "page/browserpage.h"

#include <QSignalSpy>

bool LoadPage(BrowserPage &page, const QUrl &url, int timeoutMs)
{
    QSignalSpy finished(&page, &BrowserPage::loadFinished);
    page.navigate(url.toString());
    if (!finished.wait(timeoutMs))
        return false;
    return finished.last().first().toBool();
}
