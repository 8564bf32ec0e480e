/*
 * Builds the login window: four pages (log in, add a user, delete a user, change a password)
 * stacked in one place, with a row of buttons under them that switches pages. Each page's button
 * runs a handler that checks the typed values against the in-memory account list m_accounts, then
 * calls an account function that writes the list; after a change the login page is shown again.
 * Passwords are always compared through typedPassword, trimmed and lower-cased. A good login fills
 * the current session, unlocks that user's site data, emits loggedIn with the chosen mode and the
 * unlock key, and closes the window. The constructor must build every control before ShowPage and
 * LoadAccountList use them.
 */
#include "startup/windows/frmLogin.h"

#include "app/modDecrear.h"
#include "app/uiservices.h"
#include "app/userdata.h"
#include "store/userdatabase.h"
#include "app/windows/twips.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

using Icon = UiServices::Icon;
using Buttons = UiServices::Buttons;

// Line break placed between the parts of multi-line message texts.
const QString CrLf = QStringLiteral("\r\n");

// Window and control geometry in twips.
constexpr int WindowWidth = 5685;
constexpr int WindowHeight = 3405;
constexpr int Margin = 90;
constexpr int FrameTop = 45;
constexpr int FrameHeight = 2835;
// The page buttons sit under the frame: FrameTop 45 + FrameHeight 2835 ends at 2880, leaving 60
// twips before 2940, and their bottom at 2940 + 375 = 3315 stays inside WindowHeight 3405.
constexpr int PageButtonTop = 2940;
constexpr int PageButtonHeight = 375;
constexpr int PageButtonGap = 45;

const QString WindowTitle = QStringLiteral("ログイン - Vendrasel ver1.04");

// Message texts shared by several warnings below.
const QString AllowedCharacters = QStringLiteral("A～Z(大文字小文字区別無し)　0～9 のみ使用できます。");
const QString PasswordImportant = QStringLiteral("パスワードは重要です。忘れないようにしてください。");
const QString LettersAndDigitsOnly = QStringLiteral("英数字のみ");
const QString WrongPasswordTitle = QStringLiteral("パスワードを正しくありません。");

// Object names for control arrays, e.g. name "txtUserAdd" with index 1 gives "txtUserAdd(1)".
QString indexedName(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

// Each of the four values is converted separately, so the pixel rectangle follows the twips layout
// constants.
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

QLabel *newLabel(const QString &text, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

// WindowText is the palette role a QLabel draws its text with; word wrap lets long notes span the
// grid width.
QLabel *newRedNote(const QString &text, const QString &name)
{
    QLabel *label = newLabel(text, name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    label->setPalette(palette);
    label->setWordWrap(true);
    return label;
}

// Not editable, so only IDs taken from the account list can be chosen.
QComboBox *newUserList(const QString &name)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(false);
    return combo;
}

// Auto-default is off, so Enter handling is left to submitOnEnter rather than to default-button
// behaviour.
QPushButton *newButton(const QString &text, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Enter in a text box presses its page's button, as long as that button is enabled.
void submitOnEnter(QLineEdit *box, QPushButton *button)
{
    // The button is the connection's context, and the isEnabled check keeps Enter from firing a
    // button that was disabled, such as cmdLogin once a login has started.
    QObject::connect(box, &QLineEdit::returnPressed, button, [button] {
        if (button->isEnabled())
            button->click();
    });
}

QGridLayout *newPageLayout(QGroupBox *frame)
{
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(TwipsToPixels(120), TwipsToPixels(45), TwipsToPixels(120), TwipsToPixels(60));
    grid->setVerticalSpacing(TwipsToPixels(45));
    // Column 1 takes the spare width, so boxes and combo boxes grow while labels keep their size.
    grid->setColumnStretch(1, 1);
    return grid;
}

// Typed passwords and confirmations are compared trimmed and in lower case.
QString typedPassword(const QLineEdit *box)
{
    // E.g. "  Abc1 " becomes "abc1", so case and surrounding spaces never matter in a password.
    return box->text().trimmed().toLower();
}

void warn(const QString &text, const QString &title)
{
    // Every warning is a warning-icon box with a single OK button.
    ui().messageBox(text, title, Icon::Warning, Buttons::Ok);
}

void warnPasswordMismatch()
{
    warn(QStringLiteral("パスワードが一致しません。"), QStringLiteral("パスワードの不一致"));
}

// False when the user declines an account without a password.
bool acceptEmptyPassword()
{
    const QString question = QStringLiteral("パスワードが設定されていません。") + CrLf + CrLf
        + QStringLiteral("このユーザーはパスワード無しでログインできるようになりますがよろしいですか？");
    // Only an OK answer accepts; Cancel or closing the box counts as declining.
    return ui().messageBox(question, QStringLiteral("パスワード未設定"), Icon::None, Buttons::OkCancel)
        == UiServices::Answer::Ok;
}

// The account list is the only record of every account's key: when it cannot be
// written, nothing else is changed.
void warnAccountListNotWritten()
{
    // The message names the account list's path, so the user sees which file could not be written.
    warn(QStringLiteral("ユーザー情報（") + UserPaths::accountList() + QStringLiteral("）を書き込めませんでした。")
             + CrLf + QStringLiteral("変更は行われていません。"),
         QStringLiteral("保存できません。"));
}

void fillUserList(QComboBox *combo, const QStringList &ids)
{
    combo->clear();
    combo->addItems(ids);
    // With no IDs the index is -1, which makes Login, ChangePassword and DeleteUser return at
    // once; otherwise the first ID is chosen.
    combo->setCurrentIndex(ids.isEmpty() ? -1 : 0);
}

} // namespace

// Only a title bar and a close button are requested, and the fixed-size hint goes with the fixed
// size set in buildWindow.
frmLogin::frmLogin(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmLogin"));
    // close() at the end of Login destroys the window, so a pointer to it kept past loggedIn would
    // dangle.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(WindowTitle);
    buildWindow();

    // The data folder is made before anything under it is cleaned up or read.
    MakePrivateFolder(UserPaths::dataFolder());
    RemoveLeftovers();
    clearTextBoxes();
    // The login page is the default; LoadAccountList then switches to the add-user page when there
    // are no accounts yet.
    ShowPage(LoginPage);
    LoadAccountList();
}

void frmLogin::buildWindow()
{
    setFixedSize(TwipsToPixels(WindowWidth), TwipsToPixels(WindowHeight));

    // The position in fraView is the page number passed to ShowPage, so the page builders and the
    // captions must follow the same order.
    fraView = {buildLoginPage(), buildAddUserPage(), buildDeleteUserPage(), buildChangePasswordPage()};
    const QStringList captions = {QStringLiteral("ログイン"), QStringLiteral("ユーザー追加"),
                                  QStringLiteral("ユーザー削除"), QStringLiteral("パスワード変更")};
    // With four pages: (5685 - 180 - 3 × 45) / 4 = 5370 / 4 = 1342 twips per button after integer
    // division.
    const int buttonWidth = (WindowWidth - 2 * Margin - (PageCount - 1) * PageButtonGap) / PageCount;
    for (int i = 0; i < PageCount; ++i) {
        fraView[i]->setParent(this);
        fraView[i]->setObjectName(indexedName("fraView", i));
        // All pages share one rectangle; only the visibility set by ShowPage decides which is
        // seen.
        fraView[i]->setGeometry(twipsRect(Margin, FrameTop, WindowWidth - 2 * Margin, FrameHeight));

        cmdOpenFrame[i] = newButton(captions[i], indexedName("cmdOpenFrame", i));
        cmdOpenFrame[i]->setParent(this);
        // E.g. button 3 starts at 90 + 3 × (1342 + 45) = 4251 and ends at 5593, inside the right
        // margin at 5595.
        cmdOpenFrame[i]->setGeometry(twipsRect(Margin + i * (buttonWidth + PageButtonGap), PageButtonTop,
                                               buttonWidth, PageButtonHeight));
        // i is captured by value, so each button opens its own page.
        connect(cmdOpenFrame[i], &QPushButton::clicked, this, [this, i] { ShowPage(i); });
    }
}

QGroupBox *frmLogin::buildLoginPage()
{
    auto *frame = new QGroupBox(QStringLiteral("ログイン"));
    QGridLayout *grid = newPageLayout(frame);

    cboLoginUser = newUserList(QStringLiteral("cboLoginUser"));
    txtLoginPassWord = newTextBox(QStringLiteral("txtLoginPassWord"), true);
    grid->addWidget(newLabel(QStringLiteral("ユーザーID"), QStringLiteral("lblLoginUser")), 0, 0);
    grid->addWidget(cboLoginUser, 0, 1);
    grid->addWidget(newLabel(QStringLiteral("パスワード"), QStringLiteral("lblLoginPassWord")), 1, 0);
    grid->addWidget(txtLoginPassWord, 1, 1);

    auto *buttons = new QHBoxLayout;
    const QStringList captions = {QStringLiteral("ブラウザ版を起動"), QStringLiteral("シンプル版を起動")};
    // The loop index is the mode handed to Login and on to loggedIn, in the order of the captions.
    for (int mode = 0; mode < 2; ++mode) {
        cmdLogin[mode] = newButton(captions[mode], indexedName("cmdLogin", mode));
        buttons->addWidget(cmdLogin[mode]);
        connect(cmdLogin[mode], &QPushButton::clicked, this, [this, mode] { Login(mode); });
    }
    grid->addLayout(buttons, 2, 0, 1, 2);
    // Enter starts the browser version, the usual way in.
    submitOnEnter(txtLoginPassWord, cmdLogin[BrowserVersion]);
    grid->addWidget(newRedNote(QStringLiteral("はじめての方は、↓の「ユーザー追加」より、IDとパスワードの設定を行ってください。"),
                               QStringLiteral("lblFirstTime")),
                    3, 0, 1, 2);
    // The stretch row under the controls keeps them packed at the top of the frame.
    grid->setRowStretch(4, 1);
    return frame;
}

QGroupBox *frmLogin::buildAddUserPage()
{
    auto *frame = new QGroupBox(QStringLiteral("ユーザーの追加"));
    QGridLayout *grid = newPageLayout(frame);

    const QStringList labels = {QStringLiteral("ユーザーID"), QStringLiteral("パスワード(～32字)"),
                                QStringLiteral("パスワード（確認）")};
    for (int i = 0; i < 3; ++i) {
        // The ID box is plain and both password boxes are masked; the ID box spans one column so
        // the note fits beside it, the password boxes span two.
        txtUserAdd[i] = newTextBox(indexedName("txtUserAdd", i), i > 0);
        grid->addWidget(newLabel(labels[i], indexedName("lblUserAdd", i)), i, 0);
        grid->addWidget(txtUserAdd[i], i, 1, 1, i == 0 ? 1 : 2);
    }
    grid->addWidget(newRedNote(LettersAndDigitsOnly, QStringLiteral("lblUserAddNote")), 0, 2);
    grid->addWidget(newRedNote(PasswordImportant, QStringLiteral("lblUserAddImportant")), 3, 0, 1, 3);

    cmdUserAdd = newButton(QStringLiteral("このユーザーを追加する"), QStringLiteral("cmdUserAdd"));
    grid->addWidget(cmdUserAdd, 4, 0, 1, 3, Qt::AlignHCenter);
    connect(cmdUserAdd, &QPushButton::clicked, this, &frmLogin::AddUser);
    // Enter in any of the three boxes adds the user.
    for (QLineEdit *box : txtUserAdd)
        submitOnEnter(box, cmdUserAdd);
    grid->setRowStretch(5, 1);
    return frame;
}

QGroupBox *frmLogin::buildDeleteUserPage()
{
    auto *frame = new QGroupBox(QStringLiteral("ユーザーの削除"));
    QGridLayout *grid = newPageLayout(frame);

    cboUserDelete = newUserList(QStringLiteral("cboUserDelete"));
    txtUserDelete = newTextBox(QStringLiteral("txtUserDelete"), false);
    grid->addWidget(newLabel(QStringLiteral("ユーザーID"), QStringLiteral("lblUserDelete")), 0, 0);
    grid->addWidget(cboUserDelete, 0, 1);
    grid->addWidget(newLabel(QStringLiteral("パスワード"), QStringLiteral("lblUserDeletePassWord")), 1, 0);
    grid->addWidget(txtUserDelete, 1, 1);

    cmdUserDelete = newButton(QStringLiteral("このユーザーを削除する"), QStringLiteral("cmdUserDelete"));
    grid->addWidget(cmdUserDelete, 2, 0, 1, 2, Qt::AlignHCenter);
    connect(cmdUserDelete, &QPushButton::clicked, this, &frmLogin::DeleteUser);
    submitOnEnter(txtUserDelete, cmdUserDelete);
    grid->setRowStretch(3, 1);
    return frame;
}

QGroupBox *frmLogin::buildChangePasswordPage()
{
    auto *frame = new QGroupBox(QStringLiteral("パスワード変更"));
    QGridLayout *grid = newPageLayout(frame);

    cboPassChange = newUserList(QStringLiteral("cboPassChange"));
    grid->addWidget(newLabel(QStringLiteral("ユーザーID"), QStringLiteral("lblPassChangeUser")), 0, 0);
    grid->addWidget(cboPassChange, 0, 1);
    grid->addWidget(newRedNote(LettersAndDigitsOnly, QStringLiteral("lblPassChangeNote")), 0, 2);

    const QStringList labels = {QStringLiteral("以前のパスワード"), QStringLiteral("新しいパスワード"),
                                QStringLiteral("パスワード（確認）")};
    for (int i = 0; i < 3; ++i) {
        // All three boxes are masked and sit one row below the user list, spanning two columns.
        txtPassChange[i] = newTextBox(indexedName("txtPassChange", i), true);
        grid->addWidget(newLabel(labels[i], indexedName("lblPassChange", i)), i + 1, 0);
        grid->addWidget(txtPassChange[i], i + 1, 1, 1, 2);
    }
    grid->addWidget(newRedNote(PasswordImportant, QStringLiteral("lblPassChangeImportant")), 4, 0, 1, 3);

    cmdPassChange = newButton(QStringLiteral("パスワードを変更する"), QStringLiteral("cmdPassChange"));
    grid->addWidget(cmdPassChange, 5, 0, 1, 3, Qt::AlignHCenter);
    connect(cmdPassChange, &QPushButton::clicked, this, &frmLogin::ChangePassword);
    for (QLineEdit *box : txtPassChange)
        submitOnEnter(box, cmdPassChange);
    grid->setRowStretch(6, 1);
    return frame;
}

// Every text box goes through here: it may be masked, is watched by eventFilter for
// select-on-focus, and is listed for clearTextBoxes.
QLineEdit *frmLogin::newTextBox(const QString &name, bool masked)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    if (masked) {
        box->setEchoMode(QLineEdit::Password);
        box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    }
    box->installEventFilter(this);
    m_textBoxes.append(box);
    return box;
}

void frmLogin::clearTextBoxes()
{
    for (QLineEdit *box : std::as_const(m_textBoxes))
        box->clear();
}

void frmLogin::showEvent(QShowEvent *event)
{
    // Centred once the frame is known, so the whole window sits in the middle.
    if (!m_centred) {
        m_centred = true;
        // When no screen is known the window stays where it was placed; m_centred is still set, so
        // later shows never move it.
        if (const QScreen *screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::showEvent(event);
}

bool frmLogin::eventFilter(QObject *watched, QEvent *event)
{
    // Select after the focus change has been handled, or a mouse click would place the
    // cursor over the selection.
    if (event->type() == QEvent::FocusIn) {
        // A zero-delay timer runs selectAll after the current event is handled, and the box as
        // context drops the call if the box is destroyed first.
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    // The filter only adds the selection and never consumes the event.
    return QWidget::eventFilter(watched, event);
}

void frmLogin::LoadAccountList()
{
    // The list is replaced as a whole and its IDs go into all three user lists in the same order.
    m_accounts = AccountList::load(UserPaths::accountList());
    const QStringList ids = m_accounts.userIds();
    for (QComboBox *combo : {cboLoginUser, cboPassChange, cboUserDelete})
        fillUserList(combo, ids);
    if (ids.isEmpty())
        ShowPage(AddUserPage);
}

void frmLogin::ShowPage(int page)
{
    // An out-of-range page is ignored and leaves the window as it is.
    if (page < 0 || page >= PageCount)
        return;
    for (int i = 0; i < PageCount; ++i) {
        fraView[i]->setVisible(i == page);
        // The shown page's button is disabled and the others enabled, so only other pages can be
        // opened.
        cmdOpenFrame[i]->setEnabled(i != page);
    }
    // m_page must be set before focusFirstBox, which indexes by it.
    m_page = page;
    focusFirstBox();
}

// The box a user types into first on each page; on the login page that is the password,
// since the last used ID is already chosen.
void frmLogin::focusFirstBox()
{
    // Entries are in page order, matching the page numbers of fraView.
    const std::array<QLineEdit *, PageCount> first = {txtLoginPassWord, txtUserAdd[0], txtUserDelete,
                                                      txtPassChange[0]};
    first[m_page]->setFocus();
}

void frmLogin::Login(int mode)
{
    if (cboLoginUser->currentIndex() < 0)
        return;
    const QString userId = cboLoginUser->currentText();
    const QString password = typedPassword(txtLoginPassWord);
    // On a mismatch only the password is cleared; the chosen user stays.
    if (!m_accounts.verify(userId, password)) {
        warnPasswordMismatch();
        txtLoginPassWord->clear();
        txtLoginPassWord->setFocus();
        return;
    }

    // The session is filled first because reportSiteBookOpening reads the user ID from it for its
    // failure message.
    Session::current().userId = userId;
    Session::current().settingsPath = UserPaths::settings(userId);
    // Every login and page button is disabled, so neither a second click nor Enter can start
    // another login.
    for (QPushButton *button : cmdLogin)
        button->setEnabled(false);
    for (QPushButton *button : cmdOpenFrame)
        button->setEnabled(false);

    // The login goes on whatever the unlock outcome; the outcome is only reported, and loggedIn
    // carries unlock.key.
    const SiteBookUnlock unlock = UnlockSiteBook(m_accounts, userId, password);
    reportSiteBookOpening(unlock);
    CountLogin(userId, Session::current().settingsPath, unlock.key);
    emit loggedIn(mode, unlock.key);
    close();
}

void frmLogin::reportSiteBookOpening(const SiteBookUnlock &unlock)
{
    const QString title = QStringLiteral("サイトデータ");
    // A set-aside outcome names the path the old file was kept under and says an empty data set is
    // started; a failed outcome names the site data path; any other outcome shows nothing.
    if (unlock.opening == SiteBookOpening::SetAside)
        warn(QStringLiteral("サイトデータを開けませんでした。") + CrLf
                 + QStringLiteral("元のファイルは次の名前で残してあります。") + CrLf + unlock.setAsidePath + CrLf + CrLf
                 + QStringLiteral("新しい空のサイトデータで始めます。"),
             title);
    else if (unlock.opening == SiteBookOpening::Failed)
        warn(QStringLiteral("サイトデータを開けませんでした。") + CrLf + UserPaths::siteDatabase(Session::current().userId),
             title);
}

bool frmLogin::passwordLengthAccepted(const QString &password)
{
    // The length limit is checked before the empty case, so a too-long password warns without
    // asking about an empty one.
    if (password.size() > MaxPasswordLength) {
        warn(QStringLiteral("パスワードは 32文字までで設定してください"), WrongPasswordTitle);
        return false;
    }
    // E.g. a non-empty password within the limit returns true without a question; an empty one
    // depends on the user's answer.
    return !password.isEmpty() || acceptEmptyPassword();
}

void frmLogin::AddUser()
{
    // The ID is trimmed but not lower-cased, unlike the passwords.
    const QString userId = txtUserAdd[0]->text().trimmed();
    const QString password = typedPassword(txtUserAdd[1]);

    // Checks run in order, ID length, duplicate ID, password length or emptiness, confirmation,
    // then allowed characters, and the first failure stops the add.
    if (userId.size() < MinUserIdLength || userId.size() > MaxUserIdLength) {
        warn(QStringLiteral("ユーザーIDが未記入です。") + CrLf
                 + QStringLiteral("ユーザーIDは　4～32文字で設定してください。"),
             QStringLiteral("ユーザーIDを確認してください。"));
        return;
    }
    // The duplicate check uses the list last loaded by LoadAccountList.
    if (m_accounts.contains(userId)) {
        warn(userId + QStringLiteral(" は既に登録されています。他のIDを入力してください。"),
             QStringLiteral("ユーザーIDが重複しています。"));
        return;
    }
    if (!passwordLengthAccepted(password))
        return;
    if (typedPassword(txtUserAdd[2]) != password) {
        warn(QStringLiteral("２つのパスワードが一致しません。もう一度入力し直してください。"), WrongPasswordTitle);
        // Both password boxes are cleared and the ID is kept, so only the passwords are typed
        // again.
        txtUserAdd[1]->clear();
        txtUserAdd[2]->clear();
        txtUserAdd[1]->setFocus();
        return;
    }
    if (!IsAccountText(userId)) {
        warn(QStringLiteral("ユーザーIDに使用できない文字が含まれています。") + CrLf + AllowedCharacters,
             QStringLiteral("登録できません。"));
        return;
    }
    if (!IsAccountText(password)) {
        warn(QStringLiteral("パスワードに使用できない文字が含まれています。") + CrLf + AllowedCharacters,
             QStringLiteral("登録できません。"));
        return;
    }

    // On a write failure the boxes keep their contents for another try.
    if (!AddAccount(m_accounts, userId, password)) {
        warnAccountListNotWritten();
        return;
    }
    for (QLineEdit *box : txtUserAdd)
        box->clear();
    // Reloading puts the new ID into all three user lists.
    LoadAccountList();
    ShowPage(LoginPage);
    ui().beep();
}

void frmLogin::ChangePassword()
{
    // Checks run in order: old password, confirmation, new password length or emptiness, allowed
    // characters.
    if (cboPassChange->currentIndex() < 0)
        return;
    const QString userId = cboPassChange->currentText();
    const QString oldPassword = typedPassword(txtPassChange[0]);
    const QString newPassword = typedPassword(txtPassChange[1]);
    const QString confirmation = typedPassword(txtPassChange[2]);

    if (!m_accounts.verify(userId, oldPassword)) {
        warn(QStringLiteral("以前のパスワードと一致しません") + CrLf + QStringLiteral("パスワードの変更を中断しました。"),
             QStringLiteral("以前のパスワードが不一致"));
        txtPassChange[0]->clear();
        txtPassChange[0]->setFocus();
        return;
    }
    if (confirmation != newPassword) {
        warn(QStringLiteral("新しいパスワードが一致しません。もう一度入力し直してください。"), WrongPasswordTitle);
        txtPassChange[1]->clear();
        txtPassChange[2]->clear();
        txtPassChange[1]->setFocus();
        return;
    }
    if (!passwordLengthAccepted(newPassword))
        return;
    if (!IsAccountText(newPassword)) {
        warn(QStringLiteral("パスワードに使用できない文字が含まれています。") + CrLf + AllowedCharacters,
             QStringLiteral("登録できません。"));
        return;
    }

    if (!ChangeAccountPassword(m_accounts, userId, oldPassword, newPassword)) {
        warnAccountListNotWritten();
        return;
    }
    // The list is not reloaded because the IDs have not changed, so the user lists keep their
    // selection.
    for (QLineEdit *box : txtPassChange)
        box->clear();
    ShowPage(LoginPage);
    ui().beep();
}

void frmLogin::DeleteUser()
{
    if (cboUserDelete->currentIndex() < 0)
        return;
    const QString userId = cboUserDelete->currentText();

    // The password is verified before the confirmation question is asked.
    if (!m_accounts.verify(userId, typedPassword(txtUserDelete))) {
        warnPasswordMismatch();
        txtUserDelete->clear();
        txtUserDelete->setFocus();
        return;
    }
    const QString question = userId + CrLf + QStringLiteral("このユーザーを削除してもよろしいですか？") + CrLf + CrLf
        + QStringLiteral("※重要なパスワードなどが含まれていた場合、データの復活をすることができなくなります。");
    // Any answer but OK leaves the account untouched.
    if (ui().messageBox(question, QStringLiteral("削除の確認"), Icon::Warning, Buttons::OkCancel)
        != UiServices::Answer::Ok)
        return;

    // On either failure outcome the handler warns and returns with the password box as typed.
    switch (DeleteAccount(m_accounts, userId)) {
    case AccountDeletion::Deleted:
        break;
    case AccountDeletion::FolderNotMoved:
        warn(QStringLiteral("ユーザーのデータフォルダ（") + UserPaths::userFolder(userId)
                 + QStringLiteral("）を削除できませんでした。") + CrLf + QStringLiteral("変更は行われていません。"),
             QStringLiteral("削除できません。"));
        return;
    case AccountDeletion::ListNotWritten:
        warnAccountListNotWritten();
        return;
    }

    txtUserDelete->clear();
    // Reloading removes the deleted ID from all three user lists.
    LoadAccountList();
    ShowPage(LoginPage);
    ui().beep();
}
