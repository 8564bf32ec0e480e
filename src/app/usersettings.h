#pragma once

#include <QObject>
#include <QString>

#include <optional>

// One key of setting.ini: its section, its name and the read size its readers use
// (a value comes back with at most read size - 1 bytes).
struct SettingKey
{
    const char *section;
    const char *key;
    int readSize;
};

// "1" is on; anything else, blank included, is off.
struct FlagSetting : SettingKey
{
};

// A whole number; blank or not a number reads as the fallback.
struct NumberSetting : SettingKey
{
    int fallback;
};

// Text as it stands, trimmed; blank when missing.
struct TextSetting : SettingKey
{
};

// Every key of setting.ini. A key's owner decides what its value means; this is the one
// list of them, with the value a reader takes when the key is blank.
namespace Settings {
// Panes of the main window.
inline constexpr FlagSetting LeftArea{{"FormSize", "LeftArea", 5}};
inline constexpr FlagSetting BottomArea{{"FormSize", "BottomArea", 5}};
inline constexpr FlagSetting RightArea{{"FormSize", "RightArea", 5}};
inline constexpr FlagSetting CenterAreaTab{{"FormSize", "CenterAreaTab", 5}};
// Pane sizes and the main window's size, in twips.
inline constexpr NumberSetting LeftAreaWidth{{"FormSize", "LAWidth", 10}, 2760};
inline constexpr NumberSetting BottomAreaHeight{{"FormSize", "BAHeight", 10}, 2535};
inline constexpr NumberSetting RightAreaWidth{{"FormSize", "RAWidth", 10}, 2460};
inline constexpr NumberSetting MainWidth{{"FormSize", "meW", 10}, 10965};
inline constexpr NumberSetting MainHeight{{"FormSize", "meH", 10}, 8835};
// 0 normal, 2 maximised.
inline constexpr NumberSetting MainWindowState{{"FormSize", "meWinSt", 5}, 0};
// Layout pattern number; -1 when none was chosen.
inline constexpr NumberSetting LayoutType{{"FormSize", "Type", 5}, -1};
// Text size menu entry 0-4; blank: none marked.
inline constexpr TextSetting TextSizeEntry{{"FormSize", "TextSize", 5}};
// Page of the left pane: 0 none, 2 the site tree, 3 and 4 further pages.
inline constexpr NumberSetting LeftPanel{{"LeftArea", "Stste", 5}, 0};

// Toolbar button list; blank: the default list.
inline constexpr TextSetting Toolbar{{"Setting", "toolbar", 1024}};
// On: no beep after a copy to the clipboard.
inline constexpr FlagSetting NoCopyBeep{{"Setting", "Beep", 5}};
// On: a click on a site opens a new browser window.
inline constexpr FlagSetting SiteClickNewWindow{{"Setting", "FayvCK", 5}};

// The simple mode window. Its readers give the defaults of the geometry where they
// differ between uses.
inline constexpr FlagSetting SimpleOnTop{{"SimpleMode", "wintop", 10}};
inline constexpr FlagSetting SimpleShrunk{{"SimpleMode", "winLS", 10}};
inline constexpr NumberSetting SimpleWidth{{"SimpleMode", "meW", 10}, 2865};
inline constexpr NumberSetting SimpleHeight{{"SimpleMode", "meH", 10}, 7950};
inline constexpr NumberSetting SimpleLeft{{"SimpleMode", "meL", 10}, 1000};
inline constexpr NumberSetting SimpleTop{{"SimpleMode", "meT", 10}, 1000};
inline constexpr NumberSetting SimpleWindowState{{"SimpleMode", "meWinSt", 5}, 0};
// Which panels the simple mode window shows, "1" to "5".
inline constexpr TextSetting SimplePanels{{"SimpleMode", "winState", 5}};

// Logins since the last compaction of the site database.
inline constexpr NumberSetting LoginCounter{{"counter", "refreshdb", 5}, 0};
} // namespace Settings

// Typed access to one user's setting.ini on top of ReadIniValue and WriteIniValue.
// Every write through an object is announced by its `changed` signal.
class UserSettings : public QObject
{
    Q_OBJECT

public:
    // The settings of the logged-in user (the session's settings path, looked up at each
    // access); windows listen to this one.
    static UserSettings &current();

    // The settings file at path; an empty path follows the session.
    explicit UserSettings(const QString &path = QString(), QObject *parent = nullptr);

    QString path() const;

    bool flag(const FlagSetting &setting) const;
    int number(const NumberSetting &setting) const;
    // With a fallback of the caller's, for keys whose default depends on the reader.
    int number(const NumberSetting &setting, int fallback) const;
    // The number, or nothing when the value is blank or not a number.
    std::optional<int> numberIfSet(const SettingKey &setting) const;
    QString text(const SettingKey &setting) const;

    void setFlag(const FlagSetting &setting, bool on);
    void setNumber(const SettingKey &setting, int value);
    void setText(const SettingKey &setting, const QString &value);

signals:
    // A value was written (section and key as the catalogue names them).
    void changed(const QString &section, const QString &key);

private:
    QString m_path;
};

// True when the signal's section and key name this setting.
bool IsSetting(const SettingKey &setting, const QString &section, const QString &key);
