#pragma once

#include <QComboBox>

class NavigationCommands;

// The address bar `cboUrlHistory`: Enter opens the typed address, or searches Google
// or Yahoo! JAPAN when it begins with "go"/"ご" or "ya"/"や"; choosing a history entry
// opens it. Opened addresses go into urlhistory.txt.
class AddressBar : public QComboBox
{
    Q_OBJECT

public:
    AddressBar(NavigationCommands &commands, const QString &historyPath, QWidget *parent = nullptr);

    // Fills the list from the history file.
    void LoadHistory();
    void OpenAddressBarEntry();
    // The chosen entry, as it stands in the list.
    void OpenHistoryEntry(const QString &address);
    void SizeHistoryDropDown();

    void showPopup() override;
    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    NavigationCommands &m_commands;
    QString m_historyPath;
    bool m_choosingFromList = false; // the list is open, or closed in this very event
};
