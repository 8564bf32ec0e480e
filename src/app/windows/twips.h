#pragma once

#include <QGuiApplication>
#include <QScreen>

// Geometry of the settings files is in twips (1440 to an inch); the screen's logical
// DPI turns it into pixels.
inline double ScreenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

inline int TwipsToPixels(double twips)
{
    return qRound(twips * ScreenDpi() / 1440.0);
}

inline int PixelsToTwips(double pixels)
{
    return qRound(pixels * 1440.0 / ScreenDpi());
}
