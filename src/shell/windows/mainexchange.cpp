#include "shell/windows/mainexchange.h"

#include "app/usersettings.h"
#include "shell/windows/frmMain.h"

SiteStore *MainExchangeHost::exchangeStore()
{
    return m_window.store();
}

QTreeWidget *MainExchangeHost::exchangeSiteTree()
{
    return m_window.siteTree();
}

void MainExchangeHost::siteBookImported()
{
    // The left pane shows the site tree page with the imported folders.
    UserSettings::current().setNumber(Settings::LeftPanel, 2);
    m_window.ReloadSiteTree();
}
