#include "simple/simplewindowstate.h"

#include "app/inifile.h"

namespace {
const QString Section = QStringLiteral("SimpleMode");
constexpr int ReadSize = 10;

QString read(const char *key, const QString &settingsPath)
{
    return ReadIniValue(Section, QLatin1String(key), ReadSize, settingsPath).trimmed();
}

void write(const char *key, const QString &value, const QString &settingsPath)
{
    WriteIniValue(Section, QLatin1String(key), value, settingsPath);
}

// A blank value counts as missing, as does one that is not a number.
int readNumber(const char *key, int fallback, const QString &settingsPath)
{
    bool ok = false;
    const int value = read(key, settingsPath).toInt(&ok);
    return ok ? value : fallback;
}

SimpleWindowState stateOf(int value)
{
    return value == 2 ? SimpleWindowState::Maximised : SimpleWindowState::Normal;
}

SimpleGeometry normalGeometry(int defaultWidth, int defaultHeight, const QString &settingsPath)
{
    SimpleGeometry geometry;
    geometry.width = readNumber("meW", defaultWidth, settingsPath);
    geometry.height = readNumber("meH", defaultHeight, settingsPath);
    geometry.state = stateOf(readNumber("meWinSt", 0, settingsPath));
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
    return PanelStateOf(read("winState", settingsPath));
}

void StorePanelState(const QString &winState, const QString &settingsPath)
{
    write("winState", winState, settingsPath);
}

void StorePanelStateOfButton(const QString &buttonKey, const QString &settingsPath)
{
    StorePanelState(buttonKey.mid(12, 1), settingsPath);
}

bool ReadStaysOnTop(const QString &settingsPath)
{
    return IniFlag(read("wintop", settingsPath));
}

void StoreStaysOnTop(bool onTop, const QString &settingsPath)
{
    write("wintop", onTop ? QStringLiteral("1") : QStringLiteral("0"), settingsPath);
}

bool ReadShrunk(const QString &settingsPath)
{
    return IniFlag(read("winLS", settingsPath));
}

void StoreShrunk(bool shrunk, const QString &settingsPath)
{
    write("winLS", shrunk ? QStringLiteral("1") : QStringLiteral("0"), settingsPath);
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
    geometry.left = readNumber("meL", 1000, settingsPath);
    geometry.top = readNumber("meT", 1000, settingsPath);
    return geometry;
}

SimpleGeometry RestoredGeometry(const QString &settingsPath)
{
    return normalGeometry(10965, 8835, settingsPath);
}

void SaveSimpleWindowState(const SimpleGeometry &window, const QString &settingsPath)
{
    if (!ReadShrunk(settingsPath)) {
        if (window.state != SimpleWindowState::Minimised)
            write("meWinSt", QString::number(static_cast<int>(window.state)), settingsPath);
        if (window.state == SimpleWindowState::Normal) {
            write("meW", QString::number(window.width), settingsPath);
            write("meH", QString::number(window.height), settingsPath);
        }
    }
    write("meL", QString::number(window.left), settingsPath);
    write("meT", QString::number(window.top), settingsPath);
}
