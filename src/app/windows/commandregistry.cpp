#include "app/windows/commandregistry.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

CommandRegistry::CommandRegistry(QObject *parent) : QObject(parent) {}

void CommandRegistry::add(const QString &key, Command command)
{
    m_commands[key] = std::move(command);
    refresh();
}

void CommandRegistry::add(const QString &key, std::function<void()> run, Rule enabled)
{
    add(key, Command{[run = std::move(run)](bool) { run(); }, std::move(enabled), false, {}});
}

void CommandRegistry::addToggle(const QString &key, std::function<void(bool pressed)> run, Rule checked)
{
    add(key, Command{std::move(run), {}, true, std::move(checked)});
}

void CommandRegistry::addEntries(const QString &buttonKey, EntryRun run)
{
    m_entries[buttonKey] = std::move(run);
}

const CommandRegistry::Command *CommandRegistry::find(const QString &key) const
{
    const auto it = m_commands.find(key);
    return it == m_commands.end() ? nullptr : &it->second;
}

bool CommandRegistry::contains(const QString &key) const
{
    return find(key) != nullptr;
}

bool CommandRegistry::isEnabled(const QString &key) const
{
    const Command *command = find(key);
    return command && (!command->enabled || command->enabled());
}

bool CommandRegistry::isChecked(const QString &key) const
{
    const Command *command = find(key);
    if (!command || !command->toggle)
        return false;
    if (command->checked)
        return command->checked();
    const auto it = m_pressed.find(key);
    return it != m_pressed.end() && it->second;
}

void CommandRegistry::run(const QString &key, bool pressed)
{
    const Command *command = find(key);
    if (!command || !isEnabled(key))
        return;
    if (command->toggle && !command->checked)
        m_pressed[key] = pressed;
    // The command may register or rebuild commands; run a copy.
    const auto action = command->run;
    if (action)
        action(pressed);
    refresh();
}

void CommandRegistry::runEntry(const QString &entryKey, const QString &text)
{
    const qsizetype mark = entryKey.lastIndexOf(QLatin1String("_C"));
    if (mark <= 0)
        return;
    const auto it = m_entries.find(entryKey.left(mark));
    if (it == m_entries.end())
        return;
    const EntryRun entryRun = it->second;
    entryRun(entryKey, text);
    refresh();
}

void CommandRegistry::show(QAction *action, const QString &key) const
{
    action->setEnabled(isEnabled(key));
    if (action->isCheckable())
        action->setChecked(isChecked(key));
}

void CommandRegistry::bind(QAction *action, const QString &key)
{
    if (!action)
        return;
    const bool known = std::any_of(m_bound.begin(), m_bound.end(), [action](const auto &entry) { return entry.first == action; });
    m_bound.erase(std::remove_if(m_bound.begin(), m_bound.end(),
                                 [action](const auto &entry) { return entry.first.isNull() || entry.first == action; }),
                  m_bound.end());
    m_bound.emplace_back(action, key);
    if (!known)
        connect(action, &QAction::toggled, this, [this, action](bool on) {
            for (const auto &[bound, boundKey] : m_bound)
                if (bound == action)
                    return actionToggled(boundKey, on);
        });
    show(action, key);
}

QAction *CommandRegistry::addMenuEntry(QMenu *menu, const QString &name, const QString &caption, const QString &key,
                                       const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    if (const Command *command = find(key); command && command->toggle)
        action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, key](bool pressed) { run(key, pressed); });
    bind(action, key);
    return action;
}

void CommandRegistry::actionToggled(const QString &key, bool on)
{
    const Command *command = find(key);
    if (!command || !command->toggle || command->checked || isChecked(key) == on)
        return;
    m_pressed[key] = on;
    refresh();
}

void CommandRegistry::refresh()
{
    for (const auto &[action, key] : m_bound)
        if (action)
            show(action, key);
}
