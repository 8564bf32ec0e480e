#pragma once

#include <QToolBar>

#include <map>

class QMenu;

// The main window's toolbar `tobMenu(0)`: buttons built from the `toolbar` setting,
// each an action named after its key, and the placeholder `tpchURL` at the end that
// carries the address bar. When the buttons leave the address bar too little room it
// wraps onto a row of its own below. Clicks are reported by key; what they do is the
// business of whoever listens.
class MainToolbar : public QToolBar
{
    Q_OBJECT

public:
    // The address bar stays on the toolbar, at its end, through every rebuild.
    explicit MainToolbar(QWidget *addressBar, QWidget *parent = nullptr);

    // The row the address bar wraps onto; the main window docks it under the toolbar.
    QToolBar *addressRow() const { return m_addressRow; }
    bool addressBarWrapped() const { return !m_placeholder->isVisible(); }

    // Rebuilds the buttons from the setting's text (blank: the default list).
    void BuildToolbar(const QString &setting);

    // The button with that key, or nullptr when it is not on the toolbar.
    QAction *button(const QString &key) const;
    // The keys of the buttons on the toolbar.
    QStringList buttonKeys() const;
    // The drop-down menu of a button key; it outlives rebuilds, so run-time entries stay.
    QMenu *menu(const QString &key);

    // Fills the up-one-level menu from an address and enables the button when it has
    // entries (tdwnUpDir).
    void BuildUpLevelMenu(const QString &address);
    // The texts of the up-one-level menu's entries, nearest level first.
    QStringList upLevelEntries() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

signals:
    // A button was clicked; pressed is the state of a check button after the click.
    void ButtonClick(const QString &key, bool pressed);
    // An entry of a drop-down menu was chosen; text is the entry's text, unescaped.
    void ButtonMenuClick(const QString &key, const QString &text);

private:
    void placeAddressBar();
    void moveAddressBar(QWidget *host);
    void removeButtons();
    void addButtons(int number);
    void fillFixedMenu(const QString &key);
    void addMenuEntry(QMenu *menu, const QString &key, const QString &text, bool escape);

    QWidget *m_addressBar;
    QWidget *m_placeholderHost;
    QWidget *m_rowHost;
    QToolBar *m_addressRow;
    QAction *m_placeholder = nullptr;
    std::map<QString, QAction *> m_buttons;
    std::map<QString, QMenu *> m_menus;
};
