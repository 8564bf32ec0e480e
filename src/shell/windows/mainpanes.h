#pragma once

#include "shell/mainlayout.h"

#include <QWidget>

class QLabel;
class QStackedWidget;
class QToolButton;
class SizeBar;

// The client area of the main window: the left, bottom and right panes with their size
// bars, the centre area with the status strip under it and the tab strip, placed in
// one of the six patterns. The main window puts its controls into the panes and calls
// LayOut with the settings; the pane sizes (twips) live here and move with the bars.
class MainPanes : public QWidget
{
    Q_OBJECT

public:
    enum LeftPage { TreePage = 2, PersonalPage = 3, ImagePage = 4 };

    explicit MainPanes(QWidget *parent = nullptr);

    void setLeftPage(LeftPage page, QWidget *content);
    void setBottomContent(QWidget *content);
    void setRightContent(QWidget *content);
    void setStatusContent(QWidget *content);
    void setTabBar(QWidget *tabBar);
    // Index 0 is the grey logo page shown while no browser window is in front.
    QStackedWidget *centreArea() const { return m_fraCenterArea; }

    // Places every pane for the settings; nothing while the window is not visible.
    void LayOut(const MainLayout::PaneSettings &settings);

    // Pane sizes in twips, as setting.ini keeps them.
    double leftWidth() const { return m_leftWidth; }
    double bottomHeight() const { return m_bottomHeight; }
    double rightWidth() const { return m_rightWidth; }
    void setPaneSizes(double leftWidth, double bottomHeight, double rightWidth);
    // The screen's size in twips, which the bars' limits are shares of.
    QSizeF screenTwips() const;

    bool leftShown() const;
    bool rightShown() const;
    bool tabStripShown() const;
    // The left pane's page in front (2, 3 or 4), or 0 when none.
    int leftPageShown() const;

signals:
    void leftCloseClicked(); // picAreaClose(0)
    void tabCloseClicked();  // picAreaClose(1)

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *createPane(const QString &name);
    void createLeftPane();
    void createCentre();
    void createBars();
    void ArrangeLeftPane(const QString &page);
    void ArrangeCentreArea();
    void onLeftBarReleased(int position);
    void onRightBarReleased(int position);
    void onBottomBarReleased(int position);

    MainLayout::PaneSettings m_settings;
    bool m_laidOut = false;
    double m_leftWidth = 2760;
    double m_bottomHeight = 2535;
    double m_rightWidth = 2460;

    QWidget *m_fraLeftArea = nullptr;
    QLabel *m_lblLeftTitle = nullptr;
    QToolButton *m_leftClose = nullptr;
    QWidget *m_leftPages[5] = {};
    QWidget *m_fraBottomArea = nullptr;
    QWidget *m_fraRightArea = nullptr;
    QStackedWidget *m_fraCenterArea = nullptr;
    QWidget *m_fraLogo = nullptr;
    QLabel *m_lblLogo = nullptr;
    QLabel *m_lblLogoNote = nullptr;
    QWidget *m_fraCenterBottom = nullptr;
    QWidget *m_fraTabStrip = nullptr;
    QWidget *m_tabBar = nullptr;
    QToolButton *m_tabClose = nullptr;
    SizeBar *m_leftBar = nullptr;
    SizeBar *m_bottomBar = nullptr;
    SizeBar *m_rightBar = nullptr;
};
