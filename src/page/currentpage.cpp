#include "page/currentpage.h"

QString CurrentPage::currentAddress() const
{
    const BrowserPage *page = currentPage();
    return page ? page->url() : QString();
}

QString CurrentPage::currentTitle() const
{
    const BrowserPage *page = currentPage();
    return page ? page->title() : QString();
}
