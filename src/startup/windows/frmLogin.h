#pragma once

#include "app/accountlist.h"
#include "store/userdatabase.h"

#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The first window: the account list and its four pages (log in, add, delete, change
// password). A successful login fixes the session, counts the login, announces the
// chosen version through loggedIn and closes the window, which then deletes itself.
class frmLogin : public QWidget
{
    Q_OBJECT

public:
    enum Page { LoginPage, AddUserPage, DeleteUserPage, ChangePasswordPage, PageCount };
    enum Mode { BrowserVersion = 0, SimpleVersion = 1 };

    explicit frmLogin(QWidget *parent = nullptr);

    // Reads the account list into the three user lists; with no account shows the
    // add-user page.
    void LoadAccountList();
    // Shows frame i alone and disables its page button.
    void ShowPage(int page);
    int currentPage() const { return m_page; }

signals:
    // After the login has been counted, just before the window closes. The key opens
    // the user's site book for this session and is kept nowhere else.
    void loggedIn(int mode, const QByteArray &siteBookKey);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    QGroupBox *buildLoginPage();
    QGroupBox *buildAddUserPage();
    QGroupBox *buildDeleteUserPage();
    QGroupBox *buildChangePasswordPage();
    QLineEdit *newTextBox(const QString &name, bool masked);
    void clearTextBoxes();
    void focusFirstBox();

    void Login(int mode);
    void AddUser();
    void DeleteUser();
    void ChangePassword();
    bool passwordLengthAccepted(const QString &password);
    void reportSiteBookOpening(const SiteBookUnlock &unlock);

    AccountList m_accounts;
    int m_page = LoginPage;
    bool m_centred = false;

    std::array<QPushButton *, PageCount> cmdOpenFrame{};
    std::array<QGroupBox *, PageCount> fraView{};
    QComboBox *cboLoginUser = nullptr;
    QLineEdit *txtLoginPassWord = nullptr;
    std::array<QPushButton *, 2> cmdLogin{};
    std::array<QLineEdit *, 3> txtUserAdd{};
    QPushButton *cmdUserAdd = nullptr;
    QComboBox *cboUserDelete = nullptr;
    QLineEdit *txtUserDelete = nullptr;
    QPushButton *cmdUserDelete = nullptr;
    QComboBox *cboPassChange = nullptr;
    std::array<QLineEdit *, 3> txtPassChange{};
    QPushButton *cmdPassChange = nullptr;
    QList<QLineEdit *> m_textBoxes;
};
