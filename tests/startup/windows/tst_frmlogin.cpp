/*
 * Checks the login window frmLogin against a temporary home folder. Each test lays down user.dat
 * and account data through production helpers, opens the window, drives its pages by widget object
 * name, and compares the resulting message boxes, beeps, files, signals and Session.
 * prepareAccounts leaves accounts with site databases keyed by LegacyDatabaseKey, while
 * prepareKeyedAccount makes one with its own wrapped key. The anonymous namespace writes each
 * expected message box as one "title|icon|buttons|text" string so that whole sequences compare at
 * once, and it supplies probes that read user.dat and the site databases back without the window.
 * init gives each test a fresh home, scripted UI and empty Session, and cleanup deletes every
 * window before releasing them.
 */
#include "app/accountlist.h"
#include "app/constants.h"
#include "app/inifile.h"
#include "app/modDecrear.h"
#include "app/passwordcrypto.h"
#include "app/userdata.h"
#include "store/userdatabase.h"
#include "startup/windows/frmLogin.h"
#include "startup/windows/startup.h"
#include "app/windows/twips.h"
#include "store/sitedatabase.h"
#include "store/sqlcipher.h"
#include "support/accountfiles.h"
#include "support/scriptedui.h"
#include "support/temphome.h"
#include "support/windows/webenginetest.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <memory>

using Icon = UiServices::Icon;
using Buttons = UiServices::Buttons;
using Answer = UiServices::Answer;

// QTest data columns and QFETCH need a registered metatype, so this lets the queued answers be a
// column of type QList<Answer>.
Q_DECLARE_METATYPE(QList<UiServices::Answer>)

namespace {

// Every account text written here begins with Key; a file holding Key alone lists no accounts.
const QString Key = QLatin1String(Keys::AccountKey);
// The window's multi-line message texts break lines with CR LF, so the expected texts are joined
// the same way.
const QString CrLf = QStringLiteral("\r\n");

// One message box call as "title|icon|buttons|text", so lists compare in one go.
QString message(const QString &text, const QString &title, Icon icon = Icon::Warning,
                Buttons buttons = Buttons::Ok)
{
    // Icon and buttons go in as integers, so any enum member prints and a wrong icon or button set
    // also fails the comparison; with the defaults the string carries Warning and Ok.
    return QStringLiteral("%1|%2|%3|%4").arg(title).arg(int(icon)).arg(int(buttons)).arg(text);
}

QStringList messagesOf(const ScriptedUi &ui)
{
    // Kept in call order, so comparing against an expected list also fails on a box shown too many
    // times, too few times or out of turn.
    QStringList out;
    for (const ScriptedUi::Call &c : ui.messages())
        out << message(c.text, c.title, c.icon, c.buttons);
    return out;
}

// These constants are the exact boxes the window is expected to show; all but NoPasswordQuestion
// use the Warning icon and a single OK button.
const QString IdLength = message(QStringLiteral("ユーザーIDが未記入です。") + CrLf
                                     + QStringLiteral("ユーザーIDは　4～32文字で設定してください。"),
                                 QStringLiteral("ユーザーIDを確認してください。"));
const QString PasswordTooLong = message(QStringLiteral("パスワードは 32文字までで設定してください"),
                                        QStringLiteral("パスワードを正しくありません。"));
// The add and change pages ask this when the password is empty after trimming; the answer comes
// from messageAnswers, and only OK lets the operation go on.
const QString NoPasswordQuestion = message(
    QStringLiteral("パスワードが設定されていません。") + CrLf + CrLf
        + QStringLiteral("このユーザーはパスワード無しでログインできるようになりますがよろしいですか？"),
    QStringLiteral("パスワード未設定"), Icon::None, Buttons::OkCancel);
const QString AddConfirmMismatch = message(QStringLiteral("２つのパスワードが一致しません。もう一度入力し直してください。"),
                                           QStringLiteral("パスワードを正しくありません。"));
const QString IdCharacters = message(QStringLiteral("ユーザーIDに使用できない文字が含まれています。") + CrLf
                                         + QStringLiteral("A～Z(大文字小文字区別無し)　0～9 のみ使用できます。"),
                                     QStringLiteral("登録できません。"));
const QString PasswordCharacters = message(QStringLiteral("パスワードに使用できない文字が含まれています。") + CrLf
                                               + QStringLiteral("A～Z(大文字小文字区別無し)　0～9 のみ使用できます。"),
                                           QStringLiteral("登録できません。"));
// Shown by both the login page and the delete page when the password does not match the selected
// account.
const QString PasswordMismatch = message(QStringLiteral("パスワードが一致しません。"), QStringLiteral("パスワードの不一致"));
// The change page's box for a wrong old password.
const QString OldPasswordMismatch = message(QStringLiteral("以前のパスワードと一致しません") + CrLf
                                                + QStringLiteral("パスワードの変更を中断しました。"),
                                            QStringLiteral("以前のパスワードが不一致"));
// The change page's box when the new password and its confirmation differ; the add page uses
// AddConfirmMismatch instead.
const QString NewConfirmMismatch = message(QStringLiteral("新しいパスワードが一致しません。もう一度入力し直してください。"),
                                           QStringLiteral("パスワードを正しくありません。"));

QString duplicateId(const QString &id)
{
    // The ID is echoed as typed, so a duplicate typed in another case reads back in that case and
    // not as it is stored.
    return message(id + QStringLiteral(" は既に登録されています。他のIDを入力してください。"),
                   QStringLiteral("ユーザーIDが重複しています。"));
}

QString deleteQuestion(const QString &id)
{
    // An OK/Cancel warning naming the selected ID; the queued answer decides whether the account
    // is removed.
    return message(id + CrLf + QStringLiteral("このユーザーを削除してもよろしいですか？") + CrLf + CrLf
                       + QStringLiteral("※重要なパスワードなどが含まれていた場合、データの復活をすることができなくなります。"),
                   QStringLiteral("削除の確認"), Icon::Warning, Buttons::OkCancel);
}

QStringList itemsOf(const QComboBox *combo)
{
    // Item texts in combo order, so comparisons also check the order in which the lists show
    // accounts.
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The records of user.dat with every password field replaced by whether it is a hash.
QString recordsWithoutHashes()
{
    // Loaded through the production parser, so only the records it accepts appear.
    const AccountList list = AccountList::load(UserPaths::accountList());
    QStringList records;
    for (const Account &a : list.accounts()) {
        // Hashes differ from run to run, so a password beginning "$p$" collapses to "#" while a
        // plain one stays; an account with a hashed password and reserved 42 reads "ID,#,42".
        const QString password = a.password.startsWith(QStringLiteral("$p$")) ? QStringLiteral("#") : a.password;
        records << a.userId + QLatin1Char(',') + password + QLatin1Char(',') + QString::number(a.reserved);
    }
    // Records are joined with "|" in file order, for example "A,#,42|B,#,0" for two accounts.
    return records.join(QLatin1Char('|'));
}

// The key that user.dat holds for the account under the password (as SQLCipher takes
// it); empty when it holds none.
QByteArray accountKey(const QString &userId, const QString &password)
{
    // The account's stored field is unwrapped with the password; an empty result is passed on as
    // an empty key and is not converted.
    const QByteArray raw = UnwrapDatabaseKey(password, AccountList::load(UserPaths::accountList()).storedPassword(userId));
    // Otherwise SqlCipherKey turns the raw bytes into the form db.open takes, so the result can go
    // straight to siteCount.
    return raw.isEmpty() ? QByteArray() : SqlCipherKey(raw);
}

// -1 when the database does not open with the key.
int siteCount(const QString &userId, const QByteArray &key)
{
    Sql::Connection db;
    if (!db.open(UserPaths::siteDatabase(userId), key))
        return -1;
    Sql::Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM TBSiteData"));
    // A count query that yields no row also reads as -1, the same as a failed open.
    return count.next() ? count.integer(0) : -1;
}

// An older version keyed every database with the ID and the built-in suffix.
bool addSite(const QString &userId, const QByteArray &key)
{
    // Inserts one row, so siteCount afterwards reads 1; the result is false if the database does
    // not open with the key or the insert fails.
    Sql::Connection db;
    return db.open(UserPaths::siteDatabase(userId), key)
        && db.execute(QStringLiteral("INSERT INTO TBSiteData (SiteID, Type, FolderID, SiteName) VALUES (1, 1, 0, 'x')"));
}

} // namespace

class TestFrmLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempHome> m_home;
    // m_installed refers to this object, so cleanup resets m_installed first.
    std::unique_ptr<ScriptedUi> m_ui;
    std::unique_ptr<ScopedUi> m_installed;
    // A guarded pointer, because a successful login deletes the window on its own later; it then
    // reads null instead of dangling, and cleanup's delete of null does nothing.
    QPointer<frmLogin> m_window;

    template<class T>
    T *child(const QString &name)
    {
        // When the window is gone or has no such child, this warns with the class and object name
        // and returns null, so the log names a missing widget before the check fails or the test
        // crashes.
        T *found = m_window ? m_window->findChild<T *>(name) : nullptr;
        if (!found)
            qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
        return found;
    }

    void openWindow()
    {
        m_window = new frmLogin;
        m_window->show();
        m_window->activateWindow();
        // Typing and focus checks rely on an active window. A failing QVERIFY in a helper like
        // this returns only from the helper; the calling test carries on, already marked failed.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void click(const QString &name)
    {
        QPushButton *button = child<QPushButton>(name);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Key strokes for what a keyboard types directly, insertion for the rest.
    void enter(const QString &name, const QString &text)
    {
        QLineEdit *box = child<QLineEdit>(name);
        QVERIFY(box);
        // Emptied first, so the box ends up with exactly what is typed and nothing is appended.
        box->clear();
        for (const QChar c : text) {
            // keyClick takes a single char, which cannot carry characters beyond ASCII, so those
            // are inserted directly; the final compare catches any character the box refused.
            if (c.unicode() < 128)
                QTest::keyClick(box, c.toLatin1());
            else
                box->insert(QString(c));
        }
        QCOMPARE(box->text(), text);
    }

    void showPage(int page)
    {
        // The click fails to switch pages if the button is disabled, which is the case for the
        // page already shown, and the compare then reports it.
        click(QStringLiteral("cmdOpenFrame(%1)").arg(page));
        QCOMPARE(m_window->currentPage(), page);
    }

    void addUser(const QString &id, const QString &password, const QString &confirm)
    {
        // Fills ID, password and confirmation in that order and then clicks add; any answers to
        // questions must be queued before.
        showPage(frmLogin::AddUserPage);
        enter(QStringLiteral("txtUserAdd(0)"), id);
        enter(QStringLiteral("txtUserAdd(1)"), password);
        enter(QStringLiteral("txtUserAdd(2)"), confirm);
        click(QStringLiteral("cmdUserAdd"));
    }

    // Writes user.dat and the data of each account through the production code, as an
    // older version left them: databases keyed with the ID and the built-in suffix.
    void prepareAccounts(const QString &accountText)
    {
        // Writes the text as user.dat, then gives each account the parser accepts a data folder
        // whose site database is keyed with LegacyDatabaseKey of its ID.
        QVERIFY(AccountFiles::writeAccountText(accountText));
        const AccountList list = AccountList::parse(accountText);
        for (const Account &a : list.accounts())
            CreateUserData(a.userId, LegacyDatabaseKey(a.userId));
    }

    // An account as this version makes it, with its own wrapped database key.
    void prepareKeyedAccount(const QString &userId, const QString &password)
    {
        // Appends to whatever list user.dat holds, possibly none; later steps read the new entry
        // from user.dat and open its site database with the key unwrapped from it.
        AccountList list = AccountList::load(UserPaths::accountList());
        QVERIFY(AddAccount(list, userId, password));
    }

    bool textBoxesEmptyOnPage(int page)
    {
        // Counts every line edit inside the page's frame; a frame without boxes counts as empty.
        const auto boxes = child<QGroupBox>(QStringLiteral("fraView(%1)").arg(page))->findChildren<QLineEdit *>();
        return std::all_of(boxes.begin(), boxes.end(), [](QLineEdit *b) { return b->text().isEmpty(); });
    }

    // Compares the window's own focus widget, which Qt keeps even while the window is not active.
    bool hasFocus(const QString &name) { return m_window->focusWidget() == child<QWidget>(name); }

private slots:
    void initTestCase()
    {
        // The simple version's window must not start a real outside browser here.
        qputenv("VENDRASEL_BROWSER", "/nonexistent/vendrasel-test-browser");
    }

    void init()
    {
        m_home = std::make_unique<TempHome>();
        QVERIFY(m_home->isValid());
        m_ui = std::make_unique<ScriptedUi>();
        m_installed = std::make_unique<ScopedUi>(*m_ui);
        // A login fills Session::current(); the reset keeps one test's user out of the next, and
        // several tests expect an empty userId after a failed login.
        Session::current() = Session{};
    }

    void cleanup()
    {
        // When a login has already deleted the window, this deletes null and does nothing.
        delete m_window;
        // The user's window a login opened goes with the test.
        QList<QPointer<QWidget>> userWindows;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == QLatin1String("frmSimple") || window->objectName() == QLatin1String("frmMain"))
                userWindows << window;
        for (const QPointer<QWidget> &window : userWindows)
            delete window.data();
        // The UI hook is released before the scripted UI it refers to, and the home folder goes
        // last, after every window that used its files.
        m_installed.reset();
        m_ui.reset();
        m_home.reset();
    }

    void firstStart()
    {
        openWindow();
        // After the window opens, the data folder exists even though there is no account.
        QVERIFY(QFileInfo(UserPaths::dataFolder()).isDir());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("ログイン - Vendrasel ver1.04"));
        QCOMPARE(m_window->currentPage(), int(frmLogin::AddUserPage));
        // Only the add page's frame, index 1, shows, and only its own page button is disabled.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(child<QGroupBox>(QStringLiteral("fraView(%1)").arg(i))->isVisible(), i == 1);
            QCOMPARE(child<QPushButton>(QStringLiteral("cmdOpenFrame(%1)").arg(i))->isEnabled(), i != 1);
        }
        for (const char *list : {"cboLoginUser", "cboUserDelete", "cboPassChange"})
            QCOMPARE(child<QComboBox>(QLatin1String(list))->count(), 0);
        // Opening the window alone never writes user.dat.
        QVERIFY(!QFileInfo::exists(UserPaths::accountList()));

        // With nobody to log in the start buttons do nothing.
        showPage(frmLogin::LoginPage);
        click(QStringLiteral("cmdLogin(0)"));
        click(QStringLiteral("cmdLogin(1)"));
        // With the list empty, neither start button shows a box, beeps or asks anything, and the
        // window stays open.
        QVERIFY(m_ui->calls.isEmpty());
        QVERIFY(m_window);
        QVERIFY(m_window->isVisible());
    }

    void windowGeometry()
    {
        openWindow();
        // The size is set in twips and converted; equal minimum and maximum sizes make it fixed.
        const QSize expected(TwipsToPixels(5685), TwipsToPixels(3405));
        QCOMPARE(m_window->size(), expected);
        QCOMPARE(m_window->minimumSize(), expected);
        QCOMPARE(m_window->maximumSize(), expected);
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
        // The frame's centre is measured against the centre of the available screen area; a
        // Manhattan length of at most 2 allows rounding, so an offset of (1, 1) passes and (2, 1)
        // fails.
        const QPoint offset = m_window->frameGeometry().center() - m_window->screen()->availableGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));

        // The four frames share one rectangle above the page buttons.
        const QRect frame = child<QGroupBox>(QStringLiteral("fraView(0)"))->geometry();
        // fraView(0) gives the rectangle every frame must match; each page button must lie below
        // its bottom edge and inside the window.
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(child<QGroupBox>(QStringLiteral("fraView(%1)").arg(i))->geometry(), frame);
            const QRect button = child<QPushButton>(QStringLiteral("cmdOpenFrame(%1)").arg(i))->geometry();
            QVERIFY(button.top() > frame.bottom());
            QVERIFY(m_window->rect().contains(button));
        }
    }

    void captions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // Each row names a widget and its caption; push buttons are checked by text and group
        // boxes by title.
        QTest::newRow("page button 0") << "cmdOpenFrame(0)" << "ログイン";
        QTest::newRow("page button 1") << "cmdOpenFrame(1)" << "ユーザー追加";
        QTest::newRow("page button 2") << "cmdOpenFrame(2)" << "ユーザー削除";
        QTest::newRow("page button 3") << "cmdOpenFrame(3)" << "パスワード変更";
        QTest::newRow("frame 0") << "fraView(0)" << "ログイン";
        QTest::newRow("frame 1") << "fraView(1)" << "ユーザーの追加";
        QTest::newRow("frame 2") << "fraView(2)" << "ユーザーの削除";
        QTest::newRow("frame 3") << "fraView(3)" << "パスワード変更";
        QTest::newRow("browser version") << "cmdLogin(0)" << "ブラウザ版を起動";
        QTest::newRow("simple version") << "cmdLogin(1)" << "シンプル版を起動";
        QTest::newRow("add") << "cmdUserAdd" << "このユーザーを追加する";
        QTest::newRow("delete") << "cmdUserDelete" << "このユーザーを削除する";
        QTest::newRow("change") << "cmdPassChange" << "パスワードを変更する";
    }

    void captions()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        openWindow();
        QWidget *widget = child<QWidget>(name);
        QVERIFY(widget);
        // Anything that is not a push button is read as a group box.
        if (auto *button = qobject_cast<QPushButton *>(widget))
            QCOMPARE(button->text(), caption);
        else
            QCOMPARE(qobject_cast<QGroupBox *>(widget)->title(), caption);
    }

    void labels_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        // red is whether the label's WindowText colour is exactly Qt::red.
        QTest::addColumn<bool>("red");
        QTest::newRow("login id") << 0 << "ユーザーID" << false;
        QTest::newRow("login password") << 0 << "パスワード" << false;
        QTest::newRow("login hint") << 0 << "はじめての方は、↓の「ユーザー追加」より、IDとパスワードの設定を行ってください。" << true;
        QTest::newRow("add id") << 1 << "ユーザーID" << false;
        QTest::newRow("add id note") << 1 << "英数字のみ" << true;
        QTest::newRow("add password") << 1 << "パスワード(～32字)" << false;
        QTest::newRow("add confirm") << 1 << "パスワード（確認）" << false;
        QTest::newRow("add important") << 1 << "パスワードは重要です。忘れないようにしてください。" << true;
        QTest::newRow("delete id") << 2 << "ユーザーID" << false;
        QTest::newRow("delete password") << 2 << "パスワード" << false;
        QTest::newRow("change id") << 3 << "ユーザーID" << false;
        QTest::newRow("change id note") << 3 << "英数字のみ" << true;
        QTest::newRow("change old") << 3 << "以前のパスワード" << false;
        QTest::newRow("change new") << 3 << "新しいパスワード" << false;
        QTest::newRow("change confirm") << 3 << "パスワード（確認）" << false;
        QTest::newRow("change important") << 3 << "パスワードは重要です。忘れないようにしてください。" << true;
    }

    void labels()
    {
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(bool, red);
        openWindow();
        // Only labels inside the given page's frame are searched, so a text used on several pages
        // is checked on each page separately; the first exact match is taken.
        const auto labels = child<QGroupBox>(QStringLiteral("fraView(%1)").arg(page))->findChildren<QLabel *>();
        const auto found = std::find_if(labels.begin(), labels.end(), [&](QLabel *l) { return l->text() == text; });
        QVERIFY(found != labels.end());
        QCOMPARE((*found)->palette().color(QPalette::WindowText) == QColor(Qt::red), red);
    }

    void textBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("masked");
        QTest::newRow("login password") << "txtLoginPassWord" << 0 << true;
        QTest::newRow("add id") << "txtUserAdd(0)" << 1 << false;
        QTest::newRow("add password") << "txtUserAdd(1)" << 1 << true;
        QTest::newRow("add confirm") << "txtUserAdd(2)" << 1 << true;
        // The delete page's password box is the one box shown in clear.
        QTest::newRow("delete password") << "txtUserDelete" << 2 << false;
        QTest::newRow("change old") << "txtPassChange(0)" << 3 << true;
        QTest::newRow("change new") << "txtPassChange(1)" << 3 << true;
        QTest::newRow("change confirm") << "txtPassChange(2)" << 3 << true;
    }

    // Every text box is masked as laid out and selects its whole text on getting the focus,
    // however it gets it.
    void textBoxes()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(bool, masked);
        // With one account the window opens on the login page with every list filled, as a
        // returning user sees it.
        prepareAccounts(Key + QStringLiteral("Taro1,abc,0\\"));
        openWindow();
        showPage(page);
        QLineEdit *box = child<QLineEdit>(name);
        QVERIFY(box);
        QCOMPARE(box->echoMode() == QLineEdit::Password, masked);
        QVERIFY(box->text().isEmpty());

        box->setText(QStringLiteral("abc123"));
        box->deselect();
        // The current page's own button is disabled and cannot take focus, so focus is parked on
        // button 1 for the login page and on button 0 for the others before it moves back.
        child<QPushButton>(QStringLiteral("cmdOpenFrame(%1)").arg(page == 0 ? 1 : 0))->setFocus();
        box->setFocus();
        // Focus-in handling runs through events, so they are processed before the selection is
        // read.
        QCoreApplication::processEvents();
        QCOMPARE(box->selectedText(), QStringLiteral("abc123"));

        box->deselect();
        child<QPushButton>(QStringLiteral("cmdOpenFrame(%1)").arg(page == 0 ? 1 : 0))->setFocus();
        // A click near the left edge would by itself put the cursor at the start with nothing
        // selected, so a full selection afterwards shows the box also selects all when it gets
        // focus by mouse.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QCoreApplication::processEvents();
        QCOMPARE(box->selectedText(), QStringLiteral("abc123"));
    }

    void pagesSwitch()
    {
        prepareAccounts(Key + QStringLiteral("Taro1,abc,0\\"));
        openWindow();
        QCOMPARE(m_window->currentPage(), int(frmLogin::LoginPage));
        // The order visits every page and moves between pages in both directions; at each step
        // only the current frame shows and only its button is disabled.
        for (int page : {2, 3, 1, 0, 3}) {
            showPage(page);
            for (int i = 0; i < 4; ++i) {
                QCOMPARE(child<QGroupBox>(QStringLiteral("fraView(%1)").arg(i))->isVisible(), i == page);
                QCOMPARE(child<QPushButton>(QStringLiteral("cmdOpenFrame(%1)").arg(i))->isEnabled(), i != page);
            }
        }
    }

    void accountListFillsTheThreeLists()
    {
        // A damaged record in the middle is left out; the rest is shown in file order.
        QVERIFY(AccountFiles::writeAccountText(Key + QStringLiteral("Taro1,abc,0\\broken\\hanako,,5\\Zed9,x,0\\")));
        openWindow();
        const QStringList expected = {QStringLiteral("Taro1"), QStringLiteral("hanako"), QStringLiteral("Zed9")};
        for (const char *name : {"cboLoginUser", "cboUserDelete", "cboPassChange"}) {
            QComboBox *list = child<QComboBox>(QLatin1String(name));
            QCOMPARE(itemsOf(list), expected);
            // All three lists start at their first account and cannot be typed into.
            QCOMPARE(list->currentIndex(), 0);
            QVERIFY(!list->isEditable());
        }
        QCOMPARE(m_window->currentPage(), int(frmLogin::LoginPage));
    }

    void damagedAccountFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("short") << QByteArray("abcdef\r\n");
        // The explicit size keeps the bytes after the embedded zero byte, where the char pointer
        // constructor alone would stop.
        QTest::newRow("garbage") << QByteArray("\xff\xfe\\\\,,,\x00\x01\r\n\r\n", 12);
    }

    void damagedAccountFile()
    {
        QFETCH(QByteArray, file);
        QVERIFY(AccountFiles::writeBytes(UserPaths::accountList(), file));
        openWindow();
        // Each damaged file is treated as having no accounts: the add page opens and the login
        // list is empty.
        QCOMPARE(m_window->currentPage(), int(frmLogin::AddUserPage));
        QCOMPARE(child<QComboBox>(QStringLiteral("cboLoginUser"))->count(), 0);
    }

    void addUserChecks_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("storedId"); // empty: nothing added
        // The password that verify must accept for storedId, that is, the typed one after trimming
        // and lower-casing.
        QTest::addColumn<QString>("storedPassword");

        const QList<Answer> none;
        const QString p32(32, u'p');
        const QString p33(33, u'p');
        // The ID must be 4 to 32 characters after trimming: 3 and 33 fail, 4 and 32 pass,
        // surrounding blanks are stripped before storing, and blanks alone count as too short.
        QTest::newRow("id of 3") << "abc" << "pw1" << "pw1" << none << QStringList{IdLength} << "" << "";
        QTest::newRow("id of 33") << QString(33, u'a') << "pw1" << "pw1" << none << QStringList{IdLength} << "" << "";
        QTest::newRow("id of 4") << "abcd" << "pw1" << "pw1" << none << QStringList{} << "abcd" << "pw1";
        QTest::newRow("id of 32") << QString(32, u'a') << "pw1" << "pw1" << none << QStringList{} << QString(32, u'a') << "pw1";
        QTest::newRow("id trimmed") << "  Jiro2  " << "pw1" << "pw1" << none << QStringList{} << "Jiro2" << "pw1";
        QTest::newRow("blanks alone") << "      " << "pw1" << "pw1" << none << QStringList{IdLength} << "" << "";
        // Duplicates are found regardless of case.
        QTest::newRow("duplicate in another case") << "TARO1" << "pw1" << "pw1" << none
                                                   << QStringList{duplicateId(QStringLiteral("TARO1"))} << "" << "";
        // Passwords may be up to 32 characters long; 33 fails.
        QTest::newRow("password of 32") << "Jiro2" << p32 << p32 << none << QStringList{} << "Jiro2" << p32;
        QTest::newRow("password of 33") << "Jiro2" << p33 << p33 << none << QStringList{PasswordTooLong} << "" << "";
        // The password is trimmed and lower-cased before it is compared with the confirmation and
        // stored, so " AbC9 " with "abc9" is stored as "abc9".
        QTest::newRow("upper case stored lower") << "Jiro2" << " AbC9 " << "abc9" << none << QStringList{} << "Jiro2" << "abc9";
        // An empty password needs OK to the question: OK stores it empty, Cancel adds nothing, and
        // "   " is empty after trimming and so matches an empty confirmation.
        QTest::newRow("empty password, OK") << "Jiro2" << "" << "" << QList<Answer>{Answer::Ok}
                                            << QStringList{NoPasswordQuestion} << "Jiro2" << "";
        QTest::newRow("empty password, Cancel") << "Jiro2" << "" << "" << QList<Answer>{Answer::Cancel}
                                                << QStringList{NoPasswordQuestion} << "" << "";
        QTest::newRow("blank password counts as empty") << "Jiro2" << "   " << "" << QList<Answer>{Answer::Ok}
                                                        << QStringList{NoPasswordQuestion} << "Jiro2" << "";
        QTest::newRow("confirmation differs") << "Jiro2" << "pw1" << "pw2" << none << QStringList{AddConfirmMismatch} << "" << "";
        // A blank inside, a full-width letter or digit, or a symbol is each refused in an ID or a
        // password.
        QTest::newRow("blank inside id") << "ji ro2" << "pw1" << "pw1" << none << QStringList{IdCharacters} << "" << "";
        QTest::newRow("full-width letter in id") << "jiroＡ" << "pw1" << "pw1" << none << QStringList{IdCharacters} << "" << "";
        QTest::newRow("symbol in password") << "Jiro2" << "pw!1" << "pw!1" << none << QStringList{PasswordCharacters} << "" << "";
        QTest::newRow("full-width digit in password") << "Jiro2" << "pw１" << "pw１" << none << QStringList{PasswordCharacters} << "" << "";
        // The checks run in their order: only the first failure is shown.
        QTest::newRow("short id before bad password") << "ab!" << p33 << "x" << none << QStringList{IdLength} << "" << "";
        QTest::newRow("duplicate before long password") << "taro1" << p33 << p33 << none
                                                        << QStringList{duplicateId(QStringLiteral("taro1"))} << "" << "";
        QTest::newRow("long password before mismatch") << "Jiro2" << p33 << "x" << none << QStringList{PasswordTooLong} << "" << "";
        QTest::newRow("mismatch before id characters") << "ji-ro" << "pw1" << "pw2" << none << QStringList{AddConfirmMismatch} << "" << "";
        // OK to the empty-password question does not end the checks; the ID character check still
        // fails afterwards, so two boxes show and nothing is stored.
        QTest::newRow("empty password asked before id characters") << "ji-ro" << "" << "" << QList<Answer>{Answer::Ok}
                                                                   << QStringList{NoPasswordQuestion, IdCharacters} << "" << "";
        QTest::newRow("id characters before password characters") << "ji-ro" << "p-w" << "p-w" << none
                                                                  << QStringList{IdCharacters} << "" << "";
    }

    void addUserChecks()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, messages);
        QFETCH(QString, storedId);
        QFETCH(QString, storedPassword);

        // Reserved 42 lets the success path prove that the old record's number survives the
        // rewrite; listBefore lets the failure path prove that user.dat is untouched byte for
        // byte.
        prepareAccounts(Key + QStringLiteral("Taro1,abc,42\\"));
        const QByteArray listBefore = AccountFiles::readBytes(UserPaths::accountList());
        openWindow();
        // Answers are queued before the click, and each question box takes the next one.
        for (Answer a : answers)
            m_ui->messageAnswers.enqueue(a);

        addUser(id, password, confirm);

        QCOMPARE(messagesOf(*m_ui), messages);
        // On any failure user.dat is unchanged, there is no beep, the window stays on the add page
        // and no folder appears for the new ID.
        if (storedId.isEmpty()) {
            QCOMPARE(AccountFiles::readBytes(UserPaths::accountList()), listBefore);
            QCOMPARE(m_ui->beeps, 0);
            QCOMPARE(m_window->currentPage(), int(frmLogin::AddUserPage));
            QCOMPARE(QDir(UserPaths::dataFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                     QStringList{QStringLiteral("Taro1")});
            return;
        }

        // The reserved number of the old account survives, its plain password is hashed.
        QCOMPARE(recordsWithoutHashes(), QStringLiteral("Taro1,#,42|%1,#,0").arg(storedId));
        const AccountList list = AccountList::load(UserPaths::accountList());
        // The new hash verifies with the normalised password, and the old account's password, now
        // hashed, still verifies.
        QVERIFY(list.verify(storedId, storedPassword));
        QVERIFY(list.verify(QStringLiteral("Taro1"), QStringLiteral("abc")));
        // Success beeps once and returns to the login page with the add boxes emptied. The new ID
        // is appended to all three lists, and the account gets the initial settings and a site
        // database that opens under its own key with no sites.
        QCOMPARE(m_ui->beeps, 1);
        QCOMPARE(m_window->currentPage(), int(frmLogin::LoginPage));
        QVERIFY(textBoxesEmptyOnPage(frmLogin::AddUserPage));
        const QStringList ids = {QStringLiteral("Taro1"), storedId};
        for (const char *name : {"cboLoginUser", "cboUserDelete", "cboPassChange"})
            QCOMPARE(itemsOf(child<QComboBox>(QLatin1String(name))), ids);
        QCOMPARE(AccountFiles::readBytes(UserPaths::settings(storedId)), AccountFiles::initialSettings());
        QCOMPARE(siteCount(storedId, accountKey(storedId, storedPassword)), 0);
    }

    // After the confirmation check fails both password boxes are emptied and the first
    // gets the focus; other failures keep what was typed.
    void addUserBoxesAfterFailure_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("passwordsEmptied");
        QTest::newRow("mismatch") << "Jiro2" << "pw1" << "pw2" << true;
        QTest::newRow("id length") << "abc" << "pw1" << "pw1" << false;
        QTest::newRow("password too long") << "Jiro2" << QString(33, u'p') << QString(33, u'p') << false;
        QTest::newRow("id characters") << "ji-ro" << "pw1" << "pw1" << false;
    }

    void addUserBoxesAfterFailure()
    {
        QFETCH(QString, id);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(bool, passwordsEmptied);
        openWindow();
        addUser(id, password, confirm);
        QCOMPARE(m_ui->messages().size(), 1);
        // The ID box keeps its text in every case.
        QCOMPARE(child<QLineEdit>(QStringLiteral("txtUserAdd(0)"))->text(), id);
        QCOMPARE(child<QLineEdit>(QStringLiteral("txtUserAdd(1)"))->text(), passwordsEmptied ? QString() : password);
        QCOMPARE(child<QLineEdit>(QStringLiteral("txtUserAdd(2)"))->text(), passwordsEmptied ? QString() : confirm);
        // After a mismatch the first password box gets the focus, ready for retyping.
        if (passwordsEmptied)
            QVERIFY(hasFocus(QStringLiteral("txtUserAdd(1)")));
    }

    void firstAccountOnFirstStart()
    {
        openWindow();
        // The password and its confirmation differ only in case, which the check ignores.
        addUser(QStringLiteral("Taro1"), QStringLiteral("Secret7"), QStringLiteral("secret7"));
        QVERIFY(m_ui->messages().isEmpty());
        const QString text = AccountFiles::readAccountText();
        // The record holds a "$p$" hash with reserved 0, never the lower-cased plain password.
        QVERIFY(text.startsWith(Key + QStringLiteral("Taro1,$p$")));
        QVERIFY(text.endsWith(QStringLiteral(",0\\")));
        QVERIFY(!text.contains(QStringLiteral("secret7")));
        // Exactly one line, ending in CR LF.
        QCOMPARE(AccountFiles::readBytes(UserPaths::accountList()).count('\n'), 1);
        QVERIFY(AccountFiles::readBytes(UserPaths::accountList()).endsWith("\r\n"));
        QVERIFY(QFileInfo(UserPaths::userFolder(QStringLiteral("Taro1"))).isDir());
        // The new site database does not begin with the plain SQLite file header, so it was
        // written encrypted.
        QVERIFY(!AccountFiles::readBytes(UserPaths::siteDatabase(QStringLiteral("Taro1"))).startsWith("SQLite format 3"));
        QCOMPARE(AccountFiles::readBytes(UserPaths::settings(QStringLiteral("Taro1"))), AccountFiles::initialSettings());
        QCOMPARE(m_window->currentPage(), int(frmLogin::LoginPage));
        // The login list selects the new ID.
        QCOMPARE(child<QComboBox>(QStringLiteral("cboLoginUser"))->currentText(), QStringLiteral("Taro1"));
    }

    void existingDatabaseKeptForANewAccount()
    {
        // Data left behind for an ID that has no entry in user.dat: a legacy-keyed database
        // holding one site, and a counter of 9.
        CreateUserData(QStringLiteral("Taro1"), LegacyDatabaseKey(QStringLiteral("Taro1")));
        QVERIFY(addSite(QStringLiteral("Taro1"), LegacyDatabaseKey(QStringLiteral("Taro1"))));
        WriteIniValue(QStringLiteral("counter"), QStringLiteral("refreshdb"), QStringLiteral("9"),
                      UserPaths::settings(QStringLiteral("Taro1")));
        openWindow();
        // Adding that ID keeps both: the database still opens with the legacy key and holds its
        // site, and the counter is still 9.
        addUser(QStringLiteral("Taro1"), QStringLiteral("abc"), QStringLiteral("abc"));
        QCOMPARE(recordsWithoutHashes(), QStringLiteral("Taro1,#,0"));
        QCOMPARE(siteCount(QStringLiteral("Taro1"), LegacyDatabaseKey(QStringLiteral("Taro1"))), 1);
        QCOMPARE(ReadLoginCounter(UserPaths::settings(QStringLiteral("Taro1"))), 9);
    }

    void login_data()
    {
        // button is the cmdLogin index and also the mode loggedIn must report; account is the
        // cboLoginUser index; userId is the account that must end up logged in.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("account");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("userId");
        QTest::newRow("browser version") << 0 << 0 << "abc" << "Taro1";
        QTest::newRow("simple version") << 1 << 0 << "abc" << "Taro1";
        QTest::newRow("typed in upper case with blanks") << 0 << 0 << "  ABC " << "Taro1";
        QTest::newRow("second account, empty password") << 1 << 1 << "" << "hanako";
        QTest::newRow("empty password, blanks typed") << 0 << 1 << "   " << "hanako";
        QTest::newRow("plain password of an older list") << 0 << 2 << "old1" << "Zed9";
    }

    void login()
    {
        QFETCH(int, button);
        QFETCH(int, account);
        QFETCH(QString, typed);
        QFETCH(QString, userId);

        // Two hashed entries, the second for an empty password, and one entry with a plain
        // password.
        QVERIFY(AccountFiles::writeAccountText(Key + QStringLiteral("Taro1,%1,0\\hanako,%2,0\\Zed9,old1,0\\")
                                                          .arg(HashPassword(QStringLiteral("abc"), 3),
                                                               HashPassword(QString(), 3))));
        // Only the account that logs in gets data, keyed the legacy way.
        CreateUserData(userId, LegacyDatabaseKey(userId));
        openWindow();
        child<QComboBox>(QStringLiteral("cboLoginUser"))->setCurrentIndex(account);
        enter(QStringLiteral("txtLoginPassWord"), typed);

        QList<int> modes;
        bool buttonsDisabled = false;
        Session atSignal;
        QByteArray siteBookKey;
        // Captures the state at the moment loggedIn fires: the mode, the key handed on, a copy of
        // the Session, and whether all six buttons are already disabled.
        connect(m_window, &frmLogin::loggedIn, this, [&](int mode, const QByteArray &key) {
            modes << mode;
            siteBookKey = key;
            atSignal = Session::current();
            buttonsDisabled = true;
            // buttonsDisabled stays true only if every named button is disabled.
            for (const char *name : {"cmdLogin(0)", "cmdLogin(1)", "cmdOpenFrame(0)", "cmdOpenFrame(1)",
                                     "cmdOpenFrame(2)", "cmdOpenFrame(3)"})
                buttonsDisabled = buttonsDisabled && !child<QPushButton>(QLatin1String(name))->isEnabled();
        });
        click(QStringLiteral("cmdLogin(%1)").arg(button));

        // Exactly one emission, with the mode equal to the button index and no box shown.
        QCOMPARE(modes, QList<int>{button});
        QVERIFY(m_ui->calls.isEmpty());
        QVERIFY(buttonsDisabled);
        QCOMPARE(atSignal.userId, userId);
        QCOMPARE(atSignal.settingsPath, UserPaths::settings(userId));
        // A successful login leaves a counter of 1 in the account's settings.
        QCOMPARE(ReadIniValue(QStringLiteral("counter"), QStringLiteral("refreshdb"), 5, UserPaths::settings(userId)),
                 QStringLiteral("1"));
        // The old book now opens with the account's own key only, which the window is given.
        QCOMPARE(siteBookKey, accountKey(userId, typed.trimmed().toLower()));
        // The key is derived from the typed text trimmed and lower-cased, as verification
        // normalises it; the legacy key afterwards opens nothing at all.
        QCOMPARE(siteCount(userId, siteBookKey), 0);
        QCOMPARE(siteCount(userId, LegacyDatabaseKey(userId)), -1);
        // The window removes itself with deleteLater after logging in; flushing deferred deletions
        // makes the guarded pointer null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_window.isNull());
    }

    void startFocus_data()
    {
        QTest::addColumn<QString>("accounts");
        QTest::addColumn<QString>("focused");
        // accounts is appended to Key; an empty string leaves a file with no accounts, so the add
        // page opens.
        QTest::newRow("returning user types the password") << "Taro1,abc,0\\" << "txtLoginPassWord";
        QTest::newRow("first start types a new ID") << "" << "txtUserAdd(0)";
    }

    void startFocus()
    {
        QFETCH(QString, accounts);
        QFETCH(QString, focused);
        prepareAccounts(Key + accounts);
        openWindow();
        // Initial focus is set through events after the window shows, so it is awaited.
        QTRY_VERIFY(hasFocus(focused));
    }

    // A returning user logs in with the keyboard alone: password, Enter.
    void enterInThePasswordStartsTheBrowserVersion()
    {
        prepareAccounts(Key + QStringLiteral("Taro1,abc,0\\"));
        openWindow();
        QList<int> modes;
        // Only the mode argument is taken; Return in the password box must start the browser
        // version.
        connect(m_window, &frmLogin::loggedIn, this, [&](int mode) { modes << mode; });
        // Keys go to whatever holds focus, so that must first be the password box.
        QTRY_VERIFY(hasFocus(QStringLiteral("txtLoginPassWord")));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(modes, QList<int>{frmLogin::BrowserVersion});
    }

    void enterPressesThePageButton_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("expected");
        // Enter in the delete password box presses delete, which shows its question. Enter in the
        // change page's confirmation box presses change, which fails first on the empty old
        // password.
        QTest::newRow("delete asks first") << int(frmLogin::DeleteUserPage) << "txtUserDelete" << deleteQuestion("Taro1");
        QTest::newRow("change checks the old password")
            << int(frmLogin::ChangePasswordPage) << "txtPassChange(2)" << OldPasswordMismatch;
    }

    void enterPressesThePageButton()
    {
        QFETCH(int, page);
        QFETCH(QString, box);
        QFETCH(QString, expected);
        prepareAccounts(Key + QStringLiteral("Taro1,abc,0\\"));
        openWindow();
        showPage(page);
        enter(box, QStringLiteral("abc"));
        // Cancel declines the delete question, so no account is removed.
        m_ui->messageAnswers << Answer::Cancel;
        // Key_Enter, the keypad key, is used here, and Key_Return elsewhere; both press the page's
        // button.
        QTest::keyClick(child<QLineEdit>(box), Qt::Key_Enter);
        QCOMPARE(messagesOf(*m_ui), QStringList{expected});
    }

    void enterAddsAUser()
    {
        openWindow();
        // The start focus is the add ID box, and each Tab moves to the next add box, so the three
        // texts land in ID, password and confirmation.
        QTRY_VERIFY(hasFocus(QStringLiteral("txtUserAdd(0)")));
        for (const QString &typed : {QStringLiteral("Taro1"), QStringLiteral("abc"), QStringLiteral("abc")}) {
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Return is sent to the confirmation box directly, because focus has already moved past
        // it.
        QTest::keyClick(child<QLineEdit>(QStringLiteral("txtUserAdd(2)")), Qt::Key_Return);
        QVERIFY(m_ui->messages().isEmpty());
        QCOMPARE(itemsOf(child<QComboBox>(QStringLiteral("cboLoginUser"))), QStringList{QStringLiteral("Taro1")});
        QCOMPARE(m_window->currentPage(), int(frmLogin::LoginPage));
    }

    void unreadableBookIsSetAsideAtLogin()
    {
        prepareKeyedAccount(QStringLiteral("Taro1"), QStringLiteral("abc"));
        const QString database = UserPaths::siteDatabase(QStringLiteral("Taro1"));
        // Bytes that are not a database replace the keyed book.
        QVERIFY(AccountFiles::writeBytes(database, "not a database of this account"));
        openWindow();
        QByteArray siteBookKey;
        connect(m_window, &frmLogin::loggedIn, this, [&](int, const QByteArray &key) { siteBookKey = key; });
        enter(QStringLiteral("txtLoginPassWord"), QStringLiteral("abc"));
        click(QStringLiteral("cmdLogin(0)"));

        // The unreadable file is moved aside under the data-unreadable-*.vds pattern in the user
        // folder, exactly once, with its bytes unchanged.
        const QStringList aside = QDir(UserPaths::userFolder(QStringLiteral("Taro1")))
                                      .entryList({QStringLiteral("data-unreadable-*.vds")});
        QCOMPARE(aside.size(), 1);
        // userFolder ends in a separator, so the entry name is joined directly.
        const QString asidePath = UserPaths::userFolder(QStringLiteral("Taro1")) + aside.first();
        QCOMPARE(AccountFiles::readBytes(asidePath), QByteArray("not a database of this account"));
        // One box gives the path of the file set aside; the login then goes on with a new empty
        // book that opens with the key passed on, and the session belongs to the account.
        QCOMPARE(messagesOf(*m_ui),
                 QStringList{message(QStringLiteral("サイトデータを開けませんでした。") + CrLf
                                         + QStringLiteral("元のファイルは次の名前で残してあります。") + CrLf + asidePath
                                         + CrLf + CrLf + QStringLiteral("新しい空のサイトデータで始めます。"),
                                     QStringLiteral("サイトデータ"))});
        QCOMPARE(siteCount(QStringLiteral("Taro1"), siteBookKey), 0);
        QCOMPARE(Session::current().userId, QStringLiteral("Taro1"));
    }

    // user.dat is the only record of every account's key: when it cannot be written the
    // user is told, and nothing else changes.
    void unwritableAccountList_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("add") << int(frmLogin::AddUserPage);
        QTest::newRow("delete") << int(frmLogin::DeleteUserPage);
        QTest::newRow("change password") << int(frmLogin::ChangePasswordPage);
    }

    void unwritableAccountList()
    {
        QFETCH(int, page);
        prepareKeyedAccount(QStringLiteral("Taro1"), QStringLiteral("abc"));
        // The database bytes before the operation, to show afterwards that none of the operations
        // touched them.
        const QByteArray database = AccountFiles::readBytes(UserPaths::siteDatabase(QStringLiteral("Taro1")));
        openWindow();
        // A folder in its place: no rewrite can succeed, not even for root.
        QVERIFY(QFile::remove(UserPaths::accountList()));
        // A directory in place of user.dat makes every rewrite fail, whatever the permissions.
        QVERIFY(QDir().mkpath(UserPaths::accountList()));
        // Only the delete row asks a question; in the other rows this answer is never taken.
        m_ui->messageAnswers.enqueue(Answer::Ok); // the deletion question

        if (page == frmLogin::AddUserPage) {
            addUser(QStringLiteral("Jiro2"), QStringLiteral("xyz"), QStringLiteral("xyz"));
        } else if (page == frmLogin::DeleteUserPage) {
            showPage(page);
            enter(QStringLiteral("txtUserDelete"), QStringLiteral("abc"));
            click(QStringLiteral("cmdUserDelete"));
        } else {
            showPage(page);
            enter(QStringLiteral("txtPassChange(0)"), QStringLiteral("abc"));
            enter(QStringLiteral("txtPassChange(1)"), QStringLiteral("new1"));
            enter(QStringLiteral("txtPassChange(2)"), QStringLiteral("new1"));
            click(QStringLiteral("cmdPassChange"));
        }

        const QString notWritten = message(QStringLiteral("ユーザー情報（") + UserPaths::accountList()
                                               + QStringLiteral("）を書き込めませんでした。") + CrLf
                                               + QStringLiteral("変更は行われていません。"),
                                           QStringLiteral("保存できません。"));
        // Only the last box is compared, because the delete row shows its question first.
        QCOMPARE(messagesOf(*m_ui).last(), notWritten);
        QCOMPARE(m_ui->beeps, 0);
        // No beep, the same page, an unchanged login list, no folder for an added ID and unchanged
        // database bytes all show that nothing was applied.
        QCOMPARE(m_window->currentPage(), page);
        QCOMPARE(itemsOf(child<QComboBox>(QStringLiteral("cboLoginUser"))), QStringList{QStringLiteral("Taro1")});
        QCOMPARE(QDir(UserPaths::dataFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList({QStringLiteral("Taro1"), QStringLiteral("user.dat")}));
        QCOMPARE(AccountFiles::readBytes(UserPaths::siteDatabase(QStringLiteral("Taro1"))), database);

        // The list in memory is unchanged too: the old password still logs in.
        QVERIFY(QDir(UserPaths::accountList()).removeRecursively());
        showPage(frmLogin::LoginPage);
        enter(QStringLiteral("txtLoginPassWord"), QStringLiteral("abc"));
        click(QStringLiteral("cmdLogin(0)"));
        QCOMPARE(Session::current().userId, QStringLiteral("Taro1"));
    }

    void wrongPasswordAtLogin()
    {
        prepareAccounts(Key + QStringLiteral("Taro1,abc,0\\"));
        openWindow();
        bool loggedIn = false;
        connect(m_window, &frmLogin::loggedIn, this, [&] { loggedIn = true; });
        enter(QStringLiteral("txtLoginPassWord"), QStringLiteral("abd"));
        click(QStringLiteral("cmdLogin(0)"));

        QCOMPARE(messagesOf(*m_ui), QStringList{PasswordMismatch});
        QVERIFY(!loggedIn);
        QVERIFY(Session::current().userId.isEmpty());
        // After a wrong password the box is emptied and focused, the start buttons stay enabled,
        // the counter stays 0 and the window stays open.
        QVERIFY(child<QLineEdit>(QStringLiteral("txtLoginPassWord"))->text().isEmpty());
        QVERIFY(hasFocus(QStringLiteral("txtLoginPassWord")));
        QVERIFY(child<QPushButton>(QStringLiteral("cmdLogin(0)"))->isEnabled());
        QCOMPARE(ReadLoginCounter(UserPaths::settings(QStringLiteral("Taro1"))), 0);
        QVERIFY(m_window->isVisible());
    }

    void loginCounter_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("compacted");
        // The counter counts logins: at 31 a login compacts the database and restarts the count at
        // 1, and a non-numeric or negative value restarts at 1 without compacting. For example,
        // "30" becomes "31" with the file bytes unchanged.
        QTest::newRow("30 counts on") << "30" << "31" << false;
        QTest::newRow("31 compacts and starts again") << "31" << "1" << true;
        QTest::newRow("not a number") << "abc" << "1" << false;
        QTest::newRow("negative") << "-7" << "1" << false;
    }

    void loginCounter()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, compacted);
        prepareKeyedAccount(QStringLiteral("Taro1"), QStringLiteral("abc"));
        // One site, so the compaction has data to rewrite and must keep it.
        QVERIFY(addSite(QStringLiteral("Taro1"), accountKey(QStringLiteral("Taro1"), QStringLiteral("abc"))));
        const QString settings = UserPaths::settings(QStringLiteral("Taro1"));
        WriteIniValue(QStringLiteral("counter"), QStringLiteral("refreshdb"), before, settings);
        const QByteArray database = AccountFiles::readBytes(UserPaths::siteDatabase(QStringLiteral("Taro1")));
        openWindow();
        enter(QStringLiteral("txtLoginPassWord"), QStringLiteral("abc"));
        // The simple version's button; the environment variable set in initTestCase keeps a real
        // outside browser from starting.
        click(QStringLiteral("cmdLogin(1)"));

        QCOMPARE(ReadIniValue(QStringLiteral("counter"), QStringLiteral("refreshdb"), 5, settings), after);
        // Compaction shows as changed file bytes, and the site must survive it.
        QCOMPARE(AccountFiles::readBytes(UserPaths::siteDatabase(QStringLiteral("Taro1"))) != database, compacted);
        QCOMPARE(siteCount(QStringLiteral("Taro1"), accountKey(QStringLiteral("Taro1"), QStringLiteral("abc"))), 1);
        // The compaction buffer file is gone afterwards.
        QVERIFY(!QFileInfo::exists(UserPaths::compactBuffer()));
    }

    void deleteUser_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("deleted");
        // A wrong password shows the mismatch box without asking; " ABC " is normalised to "abc"
        // and passes.
        QTest::newRow("wrong password") << "abd" << QList<Answer>{} << QStringList{PasswordMismatch} << false;
        QTest::newRow("cancelled") << "abc" << QList<Answer>{Answer::Cancel}
                                   << QStringList{deleteQuestion(QStringLiteral("hanako"))} << false;
        QTest::newRow("confirmed") << " ABC " << QList<Answer>{Answer::Ok}
                                   << QStringList{deleteQuestion(QStringLiteral("hanako"))} << true;
    }

    void deleteUser()
    {
        QFETCH(QString, typed);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, messages);
        QFETCH(bool, deleted);
        // Three accounts with reserved 7, 0 and -3, the last with an empty password; the second
        // account is the one selected below.
        prepareAccounts(Key + QStringLiteral("Taro1,xyz,7\\hanako,abc,0\\Zed9,,-3\\"));
        const QByteArray listBefore = AccountFiles::readBytes(UserPaths::accountList());
        openWindow();
        for (Answer a : answers)
            m_ui->messageAnswers.enqueue(a);
        showPage(frmLogin::DeleteUserPage);
        child<QComboBox>(QStringLiteral("cboUserDelete"))->setCurrentIndex(1);
        enter(QStringLiteral("txtUserDelete"), typed);
        click(QStringLiteral("cmdUserDelete"));

        QCOMPARE(messagesOf(*m_ui), messages);
        // Only the selected account's folder is removed; the other databases stay.
        QCOMPARE(QFileInfo::exists(UserPaths::userFolder(QStringLiteral("hanako"))), !deleted);
        QVERIFY(QFileInfo::exists(UserPaths::siteDatabase(QStringLiteral("Taro1"))));
        QVERIFY(QFileInfo::exists(UserPaths::siteDatabase(QStringLiteral("Zed9"))));
        if (!deleted) {
            QCOMPARE(AccountFiles::readBytes(UserPaths::accountList()), listBefore);
            QCOMPARE(m_ui->beeps, 0);
            QCOMPARE(m_window->currentPage(), int(frmLogin::DeleteUserPage));
            // After a wrong password the box is emptied and focused; after Cancel the box is not
            // checked.
            if (messages == QStringList{PasswordMismatch}) {
                QVERIFY(child<QLineEdit>(QStringLiteral("txtUserDelete"))->text().isEmpty());
                QVERIFY(hasFocus(QStringLiteral("txtUserDelete")));
            }
            return;
        }
        // The remaining records keep their order and reserved numbers, and the rewrite hashes
        // every plain password, even the empty one.
        QCOMPARE(recordsWithoutHashes(), QStringLiteral("Taro1,#,7|Zed9,#,-3"));
        QCOMPARE(m_ui->beeps, 1);
        QCOMPARE(m_window->currentPage(), int(frmLogin::LoginPage));
        QVERIFY(child<QLineEdit>(QStringLiteral("txtUserDelete"))->text().isEmpty());
        for (const char *name : {"cboLoginUser", "cboUserDelete", "cboPassChange"})
            QCOMPARE(itemsOf(child<QComboBox>(QLatin1String(name))), QStringList({QStringLiteral("Taro1"), QStringLiteral("Zed9")}));
    }

    void deletedIdStartsAfresh()
    {
        prepareAccounts(Key + QStringLiteral("Taro1,abc,0\\"));
        // The folder gets a site, a web profile file and an owner-read-only settings file, and the
        // deletion must remove all of them.
        QVERIFY(addSite(QStringLiteral("Taro1"), LegacyDatabaseKey(QStringLiteral("Taro1"))));
        const QString folder = UserPaths::userFolder(QStringLiteral("Taro1"));
        QVERIFY(AccountFiles::writeBytes(folder + QStringLiteral("webprofile/Cookies"), "c"));
        QVERIFY(QFile::setPermissions(folder + QStringLiteral("setting.ini"), QFile::ReadOwner));
        openWindow();
        showPage(frmLogin::DeleteUserPage);
        enter(QStringLiteral("txtUserDelete"), QStringLiteral("abc"));
        click(QStringLiteral("cmdUserDelete"));

        // The last account gone: the login page is still the one shown, with empty lists.
        QVERIFY(!QFileInfo::exists(folder));
        // user.dat then holds Key alone.
        QCOMPARE(AccountFiles::readAccountText(), Key);
        QCOMPARE(m_window->currentPage(), int(frmLogin::LoginPage));
        QCOMPARE(child<QComboBox>(QStringLiteral("cboLoginUser"))->count(), 0);
        // With the list empty the start button does nothing, so the only box is still the deletion
        // question.
        click(QStringLiteral("cmdLogin(0)"));
        QCOMPARE(m_ui->messages().size(), 1); // the deletion question only

        // Adding the ID again in another case builds everything anew: an empty book under its own
        // key, the initial settings and no web profile.
        addUser(QStringLiteral("taro1"), QStringLiteral("new1"), QStringLiteral("new1"));
        QCOMPARE(m_ui->messages().size(), 1);
        QCOMPARE(recordsWithoutHashes(), QStringLiteral("taro1,#,0"));
        QCOMPARE(siteCount(QStringLiteral("taro1"), accountKey(QStringLiteral("taro1"), QStringLiteral("new1"))), 0);
        QCOMPARE(AccountFiles::readBytes(UserPaths::settings(QStringLiteral("taro1"))), AccountFiles::initialSettings());
        QVERIFY(!QFileInfo::exists(UserPaths::userFolder(QStringLiteral("taro1")) + QStringLiteral("webprofile")));
    }

    void changePassword_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("storedPassword"); // null: unchanged

        const QList<Answer> none;
        const QString p32(32, u'q');
        const QString p33(33, u'q');
        // The confirmation is compared ignoring case, and the password is stored lower-cased.
        QTest::newRow("changed") << "abc" << "New5" << "NEW5" << none << QStringList{} << "new5";
        // The old password is normalised the same way before it is checked.
        QTest::newRow("old typed with blanks and capitals") << " ABC " << "x1" << "x1" << none << QStringList{} << "x1";
        QTest::newRow("new of 32") << "abc" << p32 << p32 << none << QStringList{} << p32;
        QTest::newRow("wrong old") << "abd" << "new5" << "new5" << none << QStringList{OldPasswordMismatch} << QString();
        QTest::newRow("confirmation differs") << "abc" << "new5" << "new6" << none << QStringList{NewConfirmMismatch} << QString();
        QTest::newRow("new of 33") << "abc" << p33 << p33 << none << QStringList{PasswordTooLong} << QString();
        // "" here is empty but not null, so this row expects an empty password to be stored.
        QTest::newRow("empty, OK") << "abc" << "" << "" << QList<Answer>{Answer::Ok} << QStringList{NoPasswordQuestion} << "";
        QTest::newRow("empty, Cancel") << "abc" << "" << "" << QList<Answer>{Answer::Cancel}
                                       << QStringList{NoPasswordQuestion} << QString();
        QTest::newRow("bad character") << "abc" << "new 5" << "new 5" << none << QStringList{PasswordCharacters} << QString();
        // The checks run old password first, then confirmation, then length.
        QTest::newRow("wrong old before mismatch") << "abd" << "a" << "b" << none << QStringList{OldPasswordMismatch} << QString();
        QTest::newRow("mismatch before length") << "abc" << p33 << "b" << none << QStringList{NewConfirmMismatch} << QString();
    }

    void changePassword()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirm);
        QFETCH(QList<Answer>, answers);
        QFETCH(QStringList, messages);
        QFETCH(QString, storedPassword);

        // The second account, with reserved 99, is the one changed; the first account must keep
        // verifying with its own password.
        prepareAccounts(Key + QStringLiteral("Taro1,zzz,0\\hanako,abc,99\\"));
        const QByteArray listBefore = AccountFiles::readBytes(UserPaths::accountList());
        const QByteArray database = AccountFiles::readBytes(UserPaths::siteDatabase(QStringLiteral("hanako")));
        openWindow();
        for (Answer a : answers)
            m_ui->messageAnswers.enqueue(a);
        showPage(frmLogin::ChangePasswordPage);
        child<QComboBox>(QStringLiteral("cboPassChange"))->setCurrentIndex(1);
        enter(QStringLiteral("txtPassChange(0)"), oldPassword);
        enter(QStringLiteral("txtPassChange(1)"), newPassword);
        enter(QStringLiteral("txtPassChange(2)"), confirm);
        click(QStringLiteral("cmdPassChange"));

        QCOMPARE(messagesOf(*m_ui), messages);
        // The site database does not depend on the login password.
        QCOMPARE(AccountFiles::readBytes(UserPaths::siteDatabase(QStringLiteral("hanako"))), database);
        if (storedPassword.isNull()) {
            QCOMPARE(AccountFiles::readBytes(UserPaths::accountList()), listBefore);
            QCOMPARE(m_ui->beeps, 0);
            QCOMPARE(m_window->currentPage(), int(frmLogin::ChangePasswordPage));
            return;
        }
        // Both records are rewritten hashed and keep their reserved numbers.
        QCOMPARE(recordsWithoutHashes(), QStringLiteral("Taro1,#,0|hanako,#,99"));
        const AccountList list = AccountList::load(UserPaths::accountList());
        QVERIFY(list.verify(QStringLiteral("hanako"), storedPassword));
        QVERIFY(!list.verify(QStringLiteral("hanako"), QStringLiteral("abc")));
        QVERIFY(list.verify(QStringLiteral("Taro1"), QStringLiteral("zzz")));
        QCOMPARE(m_ui->beeps, 1);
        QCOMPARE(m_window->currentPage(), int(frmLogin::LoginPage));
        QVERIFY(textBoxesEmptyOnPage(frmLogin::ChangePasswordPage));

        // The new password logs in at once.
        child<QComboBox>(QStringLiteral("cboLoginUser"))->setCurrentIndex(1);
        // The password is typed in upper case and normalised, so it logs in without any further
        // box.
        enter(QStringLiteral("txtLoginPassWord"), storedPassword.toUpper());
        click(QStringLiteral("cmdLogin(0)"));
        QCOMPARE(m_ui->messages().size(), messages.size());
        QCOMPARE(Session::current().userId, QStringLiteral("hanako"));
    }

    void changePasswordBoxesAfterFailure_data()
    {
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QStringList>("afterwards");
        QTest::addColumn<QString>("focused");
        // A wrong old password clears only the old box and focuses it; a mismatch clears the new
        // and confirmation boxes and focuses the new one; too long a password keeps all three and
        // focus is not checked.
        QTest::newRow("wrong old") << "abd" << "n1" << "n1" << QStringList{"", "n1", "n1"} << "txtPassChange(0)";
        QTest::newRow("mismatch") << "abc" << "n1" << "n2" << QStringList{"abc", "", ""} << "txtPassChange(1)";
        QTest::newRow("too long") << "abc" << QString(33, u'n') << QString(33, u'n')
                                  << QStringList{"abc", QString(33, u'n'), QString(33, u'n')} << "";
    }

    void changePasswordBoxesAfterFailure()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirm);
        QFETCH(QStringList, afterwards);
        QFETCH(QString, focused);
        prepareAccounts(Key + QStringLiteral("Taro1,abc,0\\"));
        openWindow();
        showPage(frmLogin::ChangePasswordPage);
        enter(QStringLiteral("txtPassChange(0)"), oldPassword);
        enter(QStringLiteral("txtPassChange(1)"), newPassword);
        enter(QStringLiteral("txtPassChange(2)"), confirm);
        click(QStringLiteral("cmdPassChange"));
        QCOMPARE(m_ui->messages().size(), 1);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(child<QLineEdit>(QStringLiteral("txtPassChange(%1)").arg(i))->text(), afterwards[i]);
        if (!focused.isEmpty())
            QVERIFY(hasFocus(focused));
    }

    void userWindow_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::newRow("browser version") << 0 << "frmMain";
        QTest::newRow("simple version") << 1 << "frmSimple";
    }

    void userWindow()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        // A random key in the form db.open takes, used both to create the data and to open the
        // user window.
        const QByteArray key = SqlCipherKey(RandomBytes(DatabaseKeyBytes));
        CreateUserData(QStringLiteral("Taro1"), key);
        // The Session is filled as a login would fill it, because the window is opened here
        // without logging in.
        Session::current().userId = QStringLiteral("Taro1");
        Session::current().settingsPath = UserPaths::settings(QStringLiteral("Taro1"));
        // openUserWindow must return a visible window named by mode: frmMain for 0 and frmSimple
        // for 1.
        QPointer<QWidget> window = openUserWindow(mode, key);
        QVERIFY(window);
        QCOMPARE(window->objectName(), name);
        QVERIFY(window->isVisible());
        QVERIFY(m_ui->messages().isEmpty());
        // Closing deletes the window later; flushing deferred deletions must leave the guarded
        // pointer null.
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestFrmLogin)
#include "tst_frmlogin.moc"
