#include "simple/simplewindowstate.h"

#include "app/usersettings.h"

namespace {
SimpleWindowState stateOf(int value)
{
    return value == 2 ? SimpleWindowState::Maximised : SimpleWindowState::Normal;
}

SimpleGeometry normalGeometry(int defaultWidth, int defaultHeight, const QString &settingsPath)
{
    const UserSettings settings(settingsPath);
    SimpleGeometry geometry;
    geometry.width = settings.number(Settings::SimpleWidth, defaultWidth);
    geometry.height = settings.number(Settings::SimpleHeight, defaultHeight);
    geometry.state = stateOf(settings.number(Settings::SimpleWindowState));
    return geometry;
}
}

SimplePanelState PanelStateOf(const QString &winState)
{
    if (winState == QLatin1String("1"))
        return SimplePanelState::SiteInfo;
    if (winState == QLatin1String("3"))
        return SimplePanelState::PersonalInfo;
    if (winState == QLatin1String("4"))
        return SimplePanelState::ImageSave;
    if (winState == QLatin1String("5"))
        return SimplePanelState::TreeAndSiteInfo;
    return SimplePanelState::Tree;
}

SimplePanelState ReadPanelState(const QString &settingsPath)
{
    return PanelStateOf(UserSettings(settingsPath).text(Settings::SimplePanels));
}

void StorePanelState(const QString &winState, const QString &settingsPath)
{
    UserSettings(settingsPath).setText(Settings::SimplePanels, winState);
}

void StorePanelStateOfButton(const QString &buttonKey, const QString &settingsPath)
{
    StorePanelState(buttonKey.mid(12, 1), settingsPath);
}

bool ReadStaysOnTop(const QString &settingsPath)
{
    return UserSettings(settingsPath).flag(Settings::SimpleOnTop);
}

void StoreStaysOnTop(bool onTop, const QString &settingsPath)
{
    UserSettings(settingsPath).setFlag(Settings::SimpleOnTop, onTop);
}

bool ReadShrunk(const QString &settingsPath)
{
    return UserSettings(settingsPath).flag(Settings::SimpleShrunk);
}

void StoreShrunk(bool shrunk, const QString &settingsPath)
{
    UserSettings(settingsPath).setFlag(Settings::SimpleShrunk, shrunk);
}

SimpleGeometry StartGeometry(const QString &settingsPath)
{
    SimpleGeometry geometry;
    if (ReadShrunk(settingsPath)) {
        geometry.width = ShrunkWidth;
        geometry.height = ShrunkLoadHeight;
        geometry.shrunk = true;
    } else {
        geometry = normalGeometry(2865, 7950, settingsPath);
    }
    const UserSettings settings(settingsPath);
    geometry.left = settings.number(Settings::SimpleLeft, 1000);
    geometry.top = settings.number(Settings::SimpleTop, 1000);
    return geometry;
}

SimpleGeometry RestoredGeometry(const QString &settingsPath)
{
    return normalGeometry(10965, 8835, settingsPath);
}

void SaveSimpleWindowState(const SimpleGeometry &window, const QString &settingsPath)
{
    UserSettings settings(settingsPath);
    if (!settings.flag(Settings::SimpleShrunk)) {
        if (window.state != SimpleWindowState::Minimised)
            settings.setNumber(Settings::SimpleWindowState, static_cast<int>(window.state));
        if (window.state == SimpleWindowState::Normal) {
            settings.setNumber(Settings::SimpleWidth, window.width);
            settings.setNumber(Settings::SimpleHeight, window.height);
        }
    }
    settings.setNumber(Settings::SimpleLeft, window.left);
    settings.setNumber(Settings::SimpleTop, window.top);
}
