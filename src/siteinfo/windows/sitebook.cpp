#include "siteinfo/windows/sitebook.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "app/windows/commandregistry.h"
#include "siteinfo/autoinput.h"
#include "siteinfo/windows/shortkeymenu.h"
#include "tree/nodekey.h"
#include "siteinfo/windows/findopensitecommand.h"
#include "tree/windows/frmEditBookMark.h"
#include "tree/windows/modTreeList.h"
#include "tree/windows/sitesearchbox.h"

#include <QTreeWidget>
#include <QVBoxLayout>

SiteBook::SiteBook(Mode mode, SiteBookHost &host, QObject *parent) : QObject(parent), m_host(host)
{
    const bool main = mode == Mode::Main;
    createTree(main);
    m_treeEditor = new SiteTreeEditor(m_treList, main ? SiteTreeEditor::Mode::Main : SiteTreeEditor::Mode::Simple,
                                      host, this);
    m_siteInfo = new SiteInfoPanel(main ? SiteInfoPanel::Mode::Main : SiteInfoPanel::Mode::Simple, host);
    connect(m_treList, &QTreeWidget::itemClicked, m_siteInfo, [this](QTreeWidgetItem *node) {
        m_siteInfo->NodeClick(NodeKeyOf(node), node->text(0));
    });
    connect(m_treeEditor, &SiteTreeEditor::openSiteRequested, m_siteInfo, &SiteInfoPanel::OpenSiteFromTree);
    connect(m_treeEditor, &SiteTreeEditor::openInfoOnlyRequested, m_siteInfo, &SiteInfoPanel::OpenInfoOnly);
    if (main)
        connect(m_treeEditor, &SiteTreeEditor::findOpenSiteRequested, this, &SiteBook::FindOpenSite);
    m_siteInfo->setApplyAutoInput([this] { ApplyAutoInputToSite(); });
}

void SiteBook::createTree(bool withSearch)
{
    m_treeFrame = new QWidget;
    m_treeFrame->setObjectName(QStringLiteral("fraSiteTree"));
    m_treList = new QTreeWidget(m_treeFrame);
    m_treList->setObjectName(QStringLiteral("treList"));
    m_treList->setHeaderHidden(true);
    auto *layout = new QVBoxLayout(m_treeFrame);
    layout->setContentsMargins(0, 0, 0, 0);
    if (withSearch) {
        // Searched only while the tree is on screen (its pane open on the tree's page).
        m_search = new SiteSearchBox(m_treList, UserPaths::searchHistory(Session::current().userId),
                                     [this] { return m_treList->isVisibleTo(m_treList->window()); }, m_treeFrame);
        layout->addWidget(m_search);
    }
    layout->addWidget(m_treList);
}

void SiteBook::rebuild(const QString &selectKey)
{
    m_treeEditor->rebuild(selectKey);
}

void SiteBook::ApplyAutoInput()
{
    if (BrowserPage *page = m_host.pages().currentPage())
        ApplyAutoInputOnRequest(page, m_siteInfo->autoInputPattern(), m_siteInfo->loginValues(), m_siteInfo->url());
}

void SiteBook::ApplyAutoInputToSite()
{
    if (BrowserPage *page = m_host.pages().currentPage())
        ::ApplyAutoInputToSite(page, m_siteInfo->autoInputPattern(), m_siteInfo->loginValues(), m_siteInfo->url());
}

void SiteBook::applyAutoInputOnLoad()
{
    if (ShouldApplyAutoInputOnLoad(m_siteInfo->autoInputPattern(), m_host.pages().currentAddress(), m_siteInfo->url()))
        ApplyAutoInputToSite();
}

void SiteBook::FindOpenSite()
{
    SiteStore *store = m_host.siteStore();
    if (!store || !m_host.pages().hasCurrentPage())
        return;
    ::FindOpenSite(m_treList, *store, m_host.pages().currentAddress(),
                   [this](const QString &key) { m_siteInfo->ShowSiteInfo(key); }, [this] { ApplyAutoInputToSite(); });
}

void SiteBook::AddBookmark()
{
    if (!m_host.pages().hasCurrentPage())
        return;
    frmEditBookMark dialog(m_host.siteBookKey(), m_treList->window());
    const QString added = dialog.GetEdit(0, m_host.pages().currentTitle(), m_host.pages().currentAddress());
    if (added.trimmed().isEmpty())
        return;
    WaitCursor wait;
    rebuild(NodeKey::isUserSite(added) ? added : QString());
}

void SiteBook::registerCommands(CommandRegistry &commands)
{
    commands.add(QStringLiteral("tcmdAddBookMark"), [this] { AddBookmark(); });
    commands.add(QStringLiteral("tcmdIDPass"), [this] { ApplyAutoInput(); }, [this] { return m_siteInfo->autoInputReady(); });
    connect(m_siteInfo, &SiteInfoPanel::autoInputReadyChanged, &commands, &CommandRegistry::refresh);
    RegisterShortKeyCommands(commands, *m_siteInfo, m_host.pages(), [this] { ApplyAutoInput(); });
}

QMenu *SiteBook::addShortKeyMenu(QMenuBar *bar, CommandRegistry &commands)
{
    return AddShortKeyMenu(bar, commands);
}
