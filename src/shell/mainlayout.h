#pragma once

#include <QRect>

// The six arrangements of the main window's panes as one pure function: pattern, pane
// flags and sizes and the client rectangle in, the rectangle of every pane, bar and
// strip out. Units are whatever the caller uses (the window passes pixels).
namespace MainLayout {

enum class Pattern { A = 0, B, C, D, E, F };

// "Type" of setting.ini: "1" to "5" give B to F, anything else A.
Pattern PatternFromSetting(const QString &type);
// D, E and F have a tab strip and no right pane.
bool HasTabStrip(Pattern pattern);

struct Input
{
    Pattern pattern = Pattern::A;
    bool leftShown = false;
    bool bottomShown = false;
    bool rightShown = false; // honoured in A to C only
    bool tabShown = false;   // honoured in D to F only
    int leftWidth = 0;
    int bottomHeight = 0;
    int rightWidth = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    int top = 0;          // the toolbar's height: the top of every pane
    int bar = 0;          // thickness of a size bar
    int statusHeight = 0; // the status strip under the centre area
    int tabHeight = 0;    // the tab strip when shown
    QSize tabClose;       // the tab strip's close box
    QPoint tabCloseInset; // its distance from the client's right edge and the panes' top
};

struct Place
{
    QRect rect;
    bool visible = false;
};

struct Output
{
    Place left, leftBar;
    Place bottom, bottomBar;
    Place right, rightBar;
    Place tabStrip, tabClose;
    Place centre, status;
};

Output Arrange(const Input &input);

// The pane settings of setting.ini the layout follows.
struct PaneSettings
{
    QString type;     // "Type": the pattern
    bool left = false, bottom = false, right = false, tabs = false;
    QString leftPage; // "Stste": "2" tree, "3" personal information, "4" image save, "0" none
};

// A shown left pane whose page is "0" closes: the pane is hidden and "LeftArea"
// becomes "0".
bool LeftPaneCloses(const PaneSettings &settings);

} // namespace MainLayout
