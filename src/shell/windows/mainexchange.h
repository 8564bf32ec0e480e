#pragma once

#include "exchange/windows/exchangemenus.h"

class frmMain;

// The main window as the import and export commands see it: its connection, its site
// tree, and after an import the tree rebuilt and shown in the left pane.
class MainExchangeHost : public ExchangeHost
{
public:
    explicit MainExchangeHost(frmMain &window) : m_window(window) {}

    SiteStore *exchangeStore() override;
    QTreeWidget *exchangeSiteTree() override;
    void siteBookImported() override;

private:
    frmMain &m_window;
};
