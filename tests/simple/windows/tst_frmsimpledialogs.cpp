/*
 * Tests the simple window's panels at load and how its random string dialog affects the
 * always-on-top state, with no outside browser running. Each test gets a new site book, a matching
 * session and a fresh ScriptedUi in init. Settings are written to the user's ini file under
 * SimpleMode before open(), since the window reads them at load. cleanup deletes the window first,
 * then uninstalls the scripted UI, then removes the book.
 */
#include "app/inifile.h"
#include "app/modDecrear.h"
#include "simple/chromiumlauncher.h"
#include "simple/windows/frmSimple.h"
#include "support/scriptedui.h"
#include "support/tempsitebook.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

// The simple window's panels at load and its dialogs beside the always-on-top state,
// without an outside browser (it cannot start here; the window works on without).
class TestFrmSimpleDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSiteBook> book;
    ScriptedUi dialogs;
    std::unique_ptr<ScopedUi> installed;
    QPointer<frmSimple> window;

    bool open()
    {
        // Only the profile folder is set; open() waits for the window to appear and never for a
        // browser.
        ChromiumOptions noBrowser;
        noBrowser.profileFolder = UserPaths::userFolder(book->userId()) + QStringLiteral("browser");
        window = new frmSimple(book->key(), noBrowser);
        window->show();
        return QTest::qWaitForWindowExposed(window);
    }

    bool onTop() const { return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

private slots:
    void init()
    {
        book = std::make_unique<TempSiteBook>();
        QVERIFY(book->isValid());
        Session::current().userId = book->userId();
        Session::current().settingsPath = UserPaths::settings(book->userId());
        dialogs = ScriptedUi();
        installed = std::make_unique<ScopedUi>(dialogs);
    }

    void cleanup()
    {
        delete window.data();
        installed.reset();
        book.reset();
    }

    void imagePanelStartsWithThreeDigits()
    {
        // Written before open() because the window applies winState at load; state 4 is the one
        // whose panel shows cboPicEdit here.
        WriteIniValue(QStringLiteral("SimpleMode"), QStringLiteral("winState"), QStringLiteral("4"),
                      Session::current().settingsPath);
        QVERIFY(open());
        auto *digits = window->findChild<QComboBox *>("cboPicEdit");
        QVERIFY(digits && digits->isVisible());
        QCOMPARE(digits->currentText(), QStringLiteral("3桁"));
        // Chosen as the user would: the number follows the choice.
        QCOMPARE(window->findChild<QLineEdit *>("txtPicEditName(1)")->text(), QStringLiteral("000"));
    }

    void randomStringDialogShowsAboveTheWindow_data()
    {
        QTest::addColumn<QString>("wintop");
        QTest::newRow("on top") << "1";
        QTest::newRow("not on top") << "0";
    }

    // A window kept above all others steps back while the dialog is open and comes back
    // afterwards, where it was.
    void randomStringDialogShowsAboveTheWindow()
    {
        QFETCH(QString, wintop);
        WriteIniValue(QStringLiteral("SimpleMode"), QStringLiteral("wintop"), wintop, Session::current().settingsPath);
        WriteIniValue(QStringLiteral("SimpleMode"), QStringLiteral("winState"), QStringLiteral("1"),
                      Session::current().settingsPath);
        QVERIFY(open());
        // The window must start on top only when the setting is "1".
        const bool top = wintop == QLatin1String("1");
        QCOMPARE(onTop(), top);
        const QRect before = window->geometry();

        bool dialogSeen = false;
        // Starts true, so the check below passes only if the timer saw the flag cleared.
        bool onTopMeanwhile = true;
        // mouseClick does not return while the modal dialog is open, so a zero timer runs inside
        // the dialog's event loop. It records the dialog and the on-top flag at that moment, then
        // rejects the dialog.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            dialogSeen = dialog && dialog->objectName() == QLatin1String("frmEncryption");
            onTopMeanwhile = onTop();
            if (dialog)
                dialog->reject();
        });
        QTest::mouseClick(window->findChild<QPushButton *>("cmdRndStr"), Qt::LeftButton);

        QVERIFY(dialogSeen);
        QVERIFY(!onTopMeanwhile);
        QCOMPARE(onTop(), top);
        QVERIFY(window->isVisible());
        // The window returns at the same geometry and with the same on-top state once the dialog
        // closes.
        QCOMPARE(window->geometry(), before);
        // The stored wintop setting is left as the test wrote it.
        QCOMPARE(ReadIniValue(QStringLiteral("SimpleMode"), QStringLiteral("wintop"), 5, Session::current().settingsPath),
                 wintop);
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Fixes the DPI at 96 for the whole run.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestFrmSimpleDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frmsimpledialogs.moc"
