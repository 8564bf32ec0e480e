#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QMenu;

// Every command of a window by its key: toolbar buttons ("tcmd…", "tdwn…", "tchk…"),
// the entries of their drop-down menus, and menu entries ("mnu…"). The subsystem that
// owns a command registers it once, with what it does, when it can run and, for a
// toggle, whether it is pressed. Toolbars and menus look commands up by key and show
// their state; a key without a command is shown grey.
class CommandRegistry : public QObject
{
    Q_OBJECT

public:
    using Rule = std::function<bool()>;

    struct Command
    {
        // pressed: the state of a toggle after the click.
        std::function<void(bool pressed)> run;
        // When the command can run; empty: always.
        Rule enabled;
        bool toggle = false;
        // Whether a toggle is pressed; empty: it keeps the state its clicks give it.
        Rule checked;
    };

    // A chosen entry of a drop-down menu: its key and its text.
    using EntryRun = std::function<void(const QString &entryKey, const QString &text)>;

    explicit CommandRegistry(QObject *parent = nullptr);

    void add(const QString &key, Command command);
    void add(const QString &key, std::function<void()> run, Rule enabled = {});
    void addToggle(const QString &key, std::function<void(bool pressed)> run, Rule checked = {});
    // What the entries of a button's drop-down menu do.
    void addEntries(const QString &buttonKey, EntryRun run);

    bool contains(const QString &key) const;
    // False for a key without a command.
    bool isEnabled(const QString &key) const;
    bool isChecked(const QString &key) const;

    // Runs the command of the key when it can run; a key without a command does nothing.
    void run(const QString &key, bool pressed = false);
    // A drop-down entry's key is its button's key, "_C" and a number.
    void runEntry(const QString &entryKey, const QString &text);

    // Shows the command's state on the action (enabled, pressed) from now on; the action's
    // owner keeps delivering its clicks (run). A toggle that keeps its own state takes
    // the state the action is given.
    void bind(QAction *action, const QString &key);
    // A menu entry named `name` that runs the command of `key`.
    QAction *addMenuEntry(QMenu *menu, const QString &name, const QString &caption, const QString &key,
                          const QKeySequence &shortcut = {});

public slots:
    // Shows every command's current state on its actions; call when a rule may have
    // changed its answer.
    void refresh();

private:
    const Command *find(const QString &key) const;
    void show(QAction *action, const QString &key) const;
    void actionToggled(const QString &key, bool on);

    std::map<QString, Command> m_commands;
    std::map<QString, EntryRun> m_entries;
    std::map<QString, bool> m_pressed; // toggles that keep their own state
    std::vector<std::pair<QPointer<QAction>, QString>> m_bound;
};
