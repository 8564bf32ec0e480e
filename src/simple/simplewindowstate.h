#pragma once

#include <QString>

// The simple window's settings in section SimpleMode of setting.ini: which panels it
// shows, whether it stays on top or is shrunk, and its geometry (in twips).

enum class SimplePanelState { Tree, SiteInfo, PersonalInfo, ImageSave, TreeAndSiteInfo };

// "1" site information, "3" personal information, "4" image save, "5" tree and site
// information; any other value (blank and "2" included) the tree alone.
SimplePanelState PanelStateOf(const QString &winState);
SimplePanelState ReadPanelState(const QString &settingsPath);
// Stores the digit after "tchkLeftMenu" of the key pressed.
void StorePanelStateOfButton(const QString &buttonKey, const QString &settingsPath);
void StorePanelState(const QString &winState, const QString &settingsPath);

bool ReadStaysOnTop(const QString &settingsPath);
void StoreStaysOnTop(bool onTop, const QString &settingsPath);
bool ReadShrunk(const QString &settingsPath);
void StoreShrunk(bool shrunk, const QString &settingsPath);

enum class SimpleWindowState { Normal = 0, Minimised = 1, Maximised = 2 };

struct SimpleGeometry
{
    int width = 0;  // twips
    int height = 0; // twips
    SimpleWindowState state = SimpleWindowState::Normal;
    int left = 0;
    int top = 0;
    bool shrunk = false;
};

inline constexpr int ShrunkWidth = 2520;
inline constexpr int ShrunkLoadHeight = 1050;

// The window as it opens: the saved normal size (defaults 2865 by 7950) or, when shrunk,
// 2520 by 1050; then the saved position (default 1000, 1000).
SimpleGeometry StartGeometry(const QString &settingsPath);

// The size that releasing the shrink button gives back (defaults 10965 by 8835).
SimpleGeometry RestoredGeometry(const QString &settingsPath);

// SaveSimpleWindowState: unless shrunk, the window state when not minimised and the size
// when normal; the position always.
void SaveSimpleWindowState(const SimpleGeometry &window, const QString &settingsPath);
