#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class BrowserPage;
class QComboBox;
class QDialog;
class QPushButton;
class QTableWidget;

// The personal information grid with its record list and edit button: 47 ready-made
// values of the chosen record; a click on one pastes it into the page input that has
// the focus. The main window's left pane and the simple mode window both show it.
class PersonalInfoGrid : public QWidget
{
    Q_OBJECT

public:
    struct Hooks
    {
        // The page a click pastes into (current browser window, served browser); may give
        // null, and then the value is only put on the clipboard.
        std::function<BrowserPage *()> page;
        // Puts the value into the page; the default pastes and moves on with Tab
        // (BrowserPage::pasteAndTab).
        std::function<void(BrowserPage *page, const QString &text)> paste;
        // Whether the beep after a copy is silenced; the default reads the "Beep" setting
        // of the logged-in user.
        std::function<bool()> beepSilenced;
        // Runs the registration window modally; the default is exec().
        std::function<void(QDialog &editor)> runModal;
    };

    static constexpr int RowCount = 53;
    static const QString HeaderText; // "クリック　→　クリップボード"

    PersonalInfoGrid(const QString &userInfoPath, Hooks hooks, QWidget *parent = nullptr);

    // Rebuilds msgUserInfo from the record chosen in cboSelUserInfo.
    void ShowPersonalGrid();
    // The section ("User1" …) the grid shows.
    QString shownSection() const;

private:
    void pasteCell(int row);
    void editRecords();
    bool eventFilter(QObject *watched, QEvent *event) override;

    QString m_path;
    Hooks m_hooks;
    QComboBox *m_records = nullptr;
    QPushButton *m_edit = nullptr;
    QTableWidget *m_grid = nullptr;
};
