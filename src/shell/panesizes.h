#pragma once

#include <QRect>
#include <QString>

// The sizes of the main window's panes in twips: the limits a size bar keeps, reading
// and writing them in setting.ini, and fitting the saved window size to the screen.
namespace PaneSizes {

constexpr double LeftMinimum = 1000;
constexpr double RightMinimum = 385;
constexpr double BottomMinimum = 1000;
// Shares of the screen's width (left, right) and height (bottom) a pane may take.
constexpr double LeftShare = 0.45;
constexpr double RightShare = 0.55;
constexpr double BottomShare = 0.55;

constexpr double DefaultLeft = 2760;
constexpr double DefaultBottom = 2535;
constexpr double DefaultRight = 2460;
constexpr double DefaultWindowWidth = 10965;
constexpr double DefaultWindowHeight = 8835;

// Below the minimum gives the minimum; above the screen's share gives the share.
double ClampLeft(double width, double screenWidth);
double ClampRight(double width, double screenWidth);
double ClampBottom(double height, double screenHeight);

// The new size when a bar is let go: its position plus the pointer's offset inside it,
// measured from the client's left or top edge; then clamped.
double LeftFromBar(double barLeft, double offset, double screenWidth);
double RightFromBar(double clientWidth, double barLeft, double offset, double bar, double screenWidth);
double BottomFromBar(double clientHeight, double barTop, double offset, double bar, double screenHeight);

// A geometry value as setting.ini holds it: blank or not a number gives the fallback.
double FromSetting(const QString &text, double fallback);
// Decimal text, with a fraction only when there is one.
QString ToSetting(double value);

// The normal-state rectangle for a saved window size: never larger than the available
// area and wholly on it, centred there.
QRect FitToScreen(const QSize &saved, const QRect &available);

} // namespace PaneSizes
