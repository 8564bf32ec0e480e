#include "app/usersettings.h"

#include "app/inifile.h"
#include "app/modDecrear.h"

namespace {

QString sectionOf(const SettingKey &setting)
{
    return QLatin1String(setting.section);
}

QString keyOf(const SettingKey &setting)
{
    return QLatin1String(setting.key);
}

} // namespace

UserSettings &UserSettings::current()
{
    static UserSettings settings;
    return settings;
}

UserSettings::UserSettings(const QString &path, QObject *parent) : QObject(parent), m_path(path) {}

QString UserSettings::path() const
{
    return m_path.isEmpty() ? Session::current().settingsPath : m_path;
}

QString UserSettings::text(const SettingKey &setting) const
{
    const QString file = path();
    if (file.isEmpty())
        return QString();
    return ReadIniValue(sectionOf(setting), keyOf(setting), setting.readSize, file);
}

bool UserSettings::flag(const FlagSetting &setting) const
{
    return IniFlag(text(setting));
}

std::optional<int> UserSettings::numberIfSet(const SettingKey &setting) const
{
    bool ok = false;
    const int value = text(setting).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int UserSettings::number(const NumberSetting &setting) const
{
    return number(setting, setting.fallback);
}

int UserSettings::number(const NumberSetting &setting, int fallback) const
{
    return numberIfSet(setting).value_or(fallback);
}

void UserSettings::setText(const SettingKey &setting, const QString &value)
{
    const QString file = path();
    if (file.isEmpty())
        return;
    WriteIniValue(sectionOf(setting), keyOf(setting), value, file);
    emit changed(sectionOf(setting), keyOf(setting));
}

void UserSettings::setFlag(const FlagSetting &setting, bool on)
{
    setText(setting, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void UserSettings::setNumber(const SettingKey &setting, int value)
{
    setText(setting, QString::number(value));
}

bool IsSetting(const SettingKey &setting, const QString &section, const QString &key)
{
    return section.compare(QLatin1String(setting.section), Qt::CaseInsensitive) == 0
           && key.compare(QLatin1String(setting.key), Qt::CaseInsensitive) == 0;
}
