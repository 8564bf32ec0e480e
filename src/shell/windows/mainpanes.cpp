#include "shell/windows/mainpanes.h"

#include "app/windows/imagelist.h"
#include "app/windows/twips.h"
#include "shell/panesizes.h"
#include "shell/windows/sizebar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int BarTwips = 50;
constexpr int StatusTwips = 255;

void place(QWidget *widget, const MainLayout::Place &where)
{
    if (where.visible)
        widget->setGeometry(where.rect);
    widget->setVisible(where.visible);
}

void fill(QWidget *pane, QWidget *content)
{
    content->setParent(pane);
    pane->layout()->addWidget(content);
    content->show();
}

QString leftPageTitle(int page)
{
    switch (page) {
    case MainPanes::TreePage:
        return QObject::tr("お気に入り");
    case MainPanes::PersonalPage:
        return QObject::tr("ユーザー情報");
    case MainPanes::ImagePage:
        return QObject::tr("画像保存");
    }
    return QString();
}

QToolButton *closeBox(const QString &name, const QString &tip, QWidget *parent)
{
    auto *box = new QToolButton(parent);
    box->setObjectName(name);
    box->setIcon(ImageList::icon(QStringLiteral("CloseBtn")));
    box->setToolTip(tip);
    box->setAutoRaise(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

MainPanes::MainPanes(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("fraMainClient"));
    createLeftPane();
    m_fraBottomArea = createPane(QStringLiteral("fraBottomArea"));
    m_fraRightArea = createPane(QStringLiteral("fraRightArea"));
    createCentre();
    createBars();
    for (QWidget *hidden : {m_fraLeftArea, m_fraBottomArea, m_fraRightArea, m_fraTabStrip,
                            static_cast<QWidget *>(m_tabClose)})
        hidden->hide();
}

QWidget *MainPanes::createPane(const QString &name)
{
    auto *pane = new QWidget(this);
    pane->setObjectName(name);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return pane;
}

void MainPanes::createLeftPane()
{
    m_fraLeftArea = new QWidget(this);
    m_fraLeftArea->setObjectName(QStringLiteral("fraLeftArea"));
    m_lblLeftTitle = new QLabel(m_fraLeftArea);
    m_lblLeftTitle->setObjectName(QStringLiteral("lblLeftAreaTitle"));
    QFont bold = m_lblLeftTitle->font();
    bold.setBold(true);
    m_lblLeftTitle->setFont(bold);
    m_leftClose = closeBox(QStringLiteral("picAreaClose(0)"), tr("左メニューを閉じる"), m_fraLeftArea);
    connect(m_leftClose, &QToolButton::clicked, this, &MainPanes::leftCloseClicked);
}

void MainPanes::createCentre()
{
    m_fraCenterArea = new QStackedWidget(this);
    m_fraCenterArea->setObjectName(QStringLiteral("fraCenterArea"));
    m_fraLogo = new QWidget;
    m_fraLogo->setObjectName(QStringLiteral("fraLogo"));
    m_fraLogo->setStyleSheet(QStringLiteral("#fraLogo { background: #808080; } QLabel { color: white; }"));
    m_lblLogo = new QLabel(QStringLiteral("Vendrasel"), m_fraLogo);
    m_lblLogo->setObjectName(QStringLiteral("lblLogo"));
    QFont big = m_lblLogo->font();
    big.setPointSize(28);
    big.setBold(true);
    m_lblLogo->setFont(big);
    m_lblLogoNote = new QLabel(tr("左のお気に入りからサイトを開くか、アドレスを入力してください。"), m_fraLogo);
    m_lblLogoNote->setObjectName(QStringLiteral("lblLogoNote"));
    m_fraLogo->installEventFilter(this);
    m_fraCenterArea->addWidget(m_fraLogo);

    m_fraCenterBottom = createPane(QStringLiteral("fraCenterBottom"));
    m_fraTabStrip = createPane(QStringLiteral("fraTabStrip"));
    m_tabClose = closeBox(QStringLiteral("picAreaClose(1)"), tr("閉じる"), this);
    connect(m_tabClose, &QToolButton::clicked, this, &MainPanes::tabCloseClicked);
}

void MainPanes::createBars()
{
    m_leftBar = new SizeBar(Qt::Horizontal, QStringLiteral("fraLeftAreaSizeBar"), this);
    m_rightBar = new SizeBar(Qt::Horizontal, QStringLiteral("fraRightAreaSizeBar"), this);
    m_bottomBar = new SizeBar(Qt::Vertical, QStringLiteral("fraBottomAreaSizeBar"), this);
    connect(m_leftBar, &SizeBar::released, this, &MainPanes::onLeftBarReleased);
    connect(m_rightBar, &SizeBar::released, this, &MainPanes::onRightBarReleased);
    connect(m_bottomBar, &SizeBar::released, this, &MainPanes::onBottomBarReleased);
    for (QWidget *bar : {m_leftBar, m_rightBar, m_bottomBar})
        bar->hide();
}

// ---- contents ----

void MainPanes::setLeftPage(LeftPage page, QWidget *content)
{
    content->setParent(m_fraLeftArea);
    content->hide();
    m_leftPages[page] = content;
}

void MainPanes::setBottomContent(QWidget *content)
{
    fill(m_fraBottomArea, content);
}

void MainPanes::setRightContent(QWidget *content)
{
    fill(m_fraRightArea, content);
}

void MainPanes::setStatusContent(QWidget *content)
{
    fill(m_fraCenterBottom, content);
}

void MainPanes::setTabBar(QWidget *tabBar)
{
    m_tabBar = tabBar;
    fill(m_fraTabStrip, tabBar);
}

void MainPanes::setPaneSizes(double leftWidth, double bottomHeight, double rightWidth)
{
    m_leftWidth = leftWidth;
    m_bottomHeight = bottomHeight;
    m_rightWidth = rightWidth;
}

QSizeF MainPanes::screenTwips() const
{
    const QScreen *current = screen();
    const QSize pixels = current ? current->geometry().size() : QSize(1024, 768);
    return QSizeF(PixelsToTwips(pixels.width()), PixelsToTwips(pixels.height()));
}

bool MainPanes::leftShown() const
{
    return !m_fraLeftArea->isHidden();
}

bool MainPanes::rightShown() const
{
    return !m_fraRightArea->isHidden();
}

bool MainPanes::tabStripShown() const
{
    return !m_fraTabStrip->isHidden();
}

int MainPanes::leftPageShown() const
{
    if (!leftShown())
        return 0;
    for (int page = TreePage; page <= ImagePage; ++page)
        if (m_leftPages[page] && !m_leftPages[page]->isHidden())
            return page;
    return 0;
}

// ---- layout ----

void MainPanes::LayOut(const MainLayout::PaneSettings &settings)
{
    m_settings = settings;
    m_laidOut = true;
    if (!isVisible())
        return;
    MainLayout::Input in;
    in.pattern = MainLayout::PatternFromSetting(settings.type);
    in.leftShown = settings.left;
    in.bottomShown = settings.bottom;
    in.rightShown = settings.right;
    in.tabShown = settings.tabs;
    in.leftWidth = TwipsToPixels(m_leftWidth);
    in.bottomHeight = TwipsToPixels(m_bottomHeight);
    in.rightWidth = TwipsToPixels(m_rightWidth);
    in.clientWidth = width();
    in.clientHeight = height();
    in.bar = TwipsToPixels(BarTwips);
    in.statusHeight = TwipsToPixels(StatusTwips);
    in.tabClose = m_tabClose->sizeHint();
    // The strip is as high as its row of tabs; a hidden layout knows no size of its own.
    in.tabHeight = qMax(m_tabBar ? m_tabBar->sizeHint().height() : 0, in.tabClose.height());
    in.tabCloseInset = QPoint(TwipsToPixels(30), (in.tabHeight - in.tabClose.height()) / 2);
    const MainLayout::Output out = MainLayout::Arrange(in);

    place(m_fraLeftArea, out.left);
    place(m_leftBar, out.leftBar);
    place(m_fraBottomArea, out.bottom);
    place(m_bottomBar, out.bottomBar);
    place(m_fraRightArea, out.right);
    place(m_rightBar, out.rightBar);
    place(m_fraTabStrip, out.tabStrip);
    place(m_tabClose, out.tabClose);
    place(m_fraCenterArea, out.centre);
    place(m_fraCenterBottom, out.status);
    if (out.tabStrip.visible) {
        // The tabs end where the close box begins.
        const QMargins margins(0, 0, qMax(0, out.tabStrip.rect.right() - out.tabClose.rect.left() + 1), 0);
        if (m_fraTabStrip->layout()->contentsMargins() != margins) {
            m_fraTabStrip->layout()->setContentsMargins(margins);
            m_fraTabStrip->layout()->activate();
        }
        m_tabClose->raise();
    }
    if (out.left.visible)
        ArrangeLeftPane(settings.leftPage);
    ArrangeCentreArea();
}

void MainPanes::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_laidOut)
        LayOut(m_settings);
}

// Resizes before the first showing come while the window is not yet visible.
void MainPanes::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_laidOut)
        LayOut(m_settings);
}

// A title row with the close box, and the page under it.
void MainPanes::ArrangeLeftPane(const QString &page)
{
    const int width = m_fraLeftArea->width();
    const int height = m_fraLeftArea->height();
    const QSize box = m_leftClose->sizeHint();
    const int inset = TwipsToPixels(30);
    m_leftClose->setGeometry(width - box.width() - inset, inset, box.width(), box.height());
    const int header = box.height() + 2 * inset;
    const int number = page.trimmed().toInt();
    QWidget *content = number >= TreePage && number <= ImagePage ? m_leftPages[number] : nullptr;
    // Only the other pages hide, so the keyboard focus stays on a page that stays.
    for (QWidget *other : m_leftPages)
        if (other && other != content)
            other->hide();
    m_lblLeftTitle->setText(content ? leftPageTitle(number) : QString());
    m_lblLeftTitle->setGeometry(2 * inset, 0, qMax(0, m_leftClose->x() - 3 * inset), header);
    if (!content)
        return;
    content->setGeometry(0, header, width, qMax(0, height - header));
    content->show();
}

// The logo in the middle of the grey page, its note under it.
void MainPanes::ArrangeCentreArea()
{
    const QSize area = m_fraLogo->size();
    const QSize logo = m_lblLogo->sizeHint();
    const int logoTop = (area.height() - logo.height()) / 2 - TwipsToPixels(300);
    m_lblLogo->setGeometry((area.width() - logo.width()) / 2, logoTop, logo.width(), logo.height());
    const QSize note = m_lblLogoNote->sizeHint();
    m_lblLogoNote->setGeometry((area.width() - note.width()) / 2, logoTop + TwipsToPixels(800), note.width(),
                               note.height());
}

bool MainPanes::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_fraLogo && event->type() == QEvent::Resize)
        ArrangeCentreArea();
    return QWidget::eventFilter(watched, event);
}

// ---- size bars ----

void MainPanes::onLeftBarReleased(int position)
{
    m_leftWidth = PaneSizes::LeftFromBar(PixelsToTwips(position), 0, screenTwips().width());
    LayOut(m_settings);
}

void MainPanes::onRightBarReleased(int position)
{
    m_rightWidth = PaneSizes::RightFromBar(PixelsToTwips(width()), PixelsToTwips(position), 0, BarTwips,
                                           screenTwips().width());
    LayOut(m_settings);
}

void MainPanes::onBottomBarReleased(int position)
{
    m_bottomHeight = PaneSizes::BottomFromBar(PixelsToTwips(height()), PixelsToTwips(position), 0, BarTwips,
                                              screenTwips().height());
    LayOut(m_settings);
}
