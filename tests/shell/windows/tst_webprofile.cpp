/*
 * Checks that the web profiles made by CreateUserWebProfile keep accounts apart. Cookies set in
 * one account's profile are invisible to another's, each profile keeps its storage under the
 * account's folder, and DeleteAccount removes every file naming the account while leaving other
 * accounts' files in place. Each profile test points VENDRASEL_HOME, and where needed the XDG
 * folders the engine writes to, at a temporary directory and unsets them when it finishes. A third
 * test checks that the download dialog shows a server's file name as plain text.
 */
#include "app/accountlist.h"
#include "app/modDecrear.h"
#include "app/userdata.h"
#include "shell/windows/webprofile.h"
#include "store/userdatabase.h"
#include "support/httpserver.h"
#include "support/windows/webenginetest.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

class TestWebProfile : public QObject
{
    Q_OBJECT

    static QString cookiesOf(QWebEngineView &view)
    {
        // Polls the event loop instead of using QTRY, because this returns a value. "<no answer>"
        // marks a timeout, so it is never mistaken for an empty cookie string.
        QString cookies;
        bool done = false;
        view.page()->runJavaScript(QStringLiteral("document.cookie"), [&](const QVariant &v) {
            cookies = v.toString();
            done = true;
        });
        QElapsedTimer clock;
        clock.start();
        while (!done && clock.elapsed() < 10000)
            QTest::qWait(20);
        return done ? cookies : QStringLiteral("<no answer>");
    }

private slots:
    void accountsNeverShareCookies()
    {
        QTemporaryDir home;
        // Set before any profile is made, so the profiles are created under the temporary home.
        qputenv("VENDRASEL_HOME", home.path().toUtf8());
        HttpServer server;
        QVERIFY(server.listen());
        server.addRoute("/", "<html><body>cookie jar</body></html>");

        QWebEngineProfile *taro = CreateUserWebProfile(QStringLiteral("Taro1"), this);
        QWebEngineProfile *hanako = CreateUserWebProfile(QStringLiteral("Hanako2"), this);
        QVERIFY(taro->persistentStoragePath().startsWith(UserPaths::userFolder(QStringLiteral("Taro1"))));
        // A persistent profile, not an off-the-record one, so cookies go to the account's storage.
        QVERIFY(!taro->isOffTheRecord());

        {
            QWebEngineView taroView;
            taroView.setPage(new QWebEnginePage(taro, &taroView));
            QWebEngineView hanakoView;
            hanakoView.setPage(new QWebEnginePage(hanako, &hanakoView));
            QVERIFY(WebEngineTest::load(taroView, server.url("/")));
            QVERIFY(WebEngineTest::load(hanakoView, server.url("/")));

            taroView.page()->runJavaScript(QStringLiteral("document.cookie = 'session=taro; max-age=3600'"));
            QTRY_COMPARE_WITH_TIMEOUT(cookiesOf(taroView), QStringLiteral("session=taro"), 10000);
            // Reloaded after Taro's cookie exists on the same server origin, so a shared store
            // would show it here.
            QVERIFY(WebEngineTest::load(hanakoView, server.url("/")));
            QCOMPARE(cookiesOf(hanakoView), QString());
        }
        delete taro;
        delete hanako;
        qunsetenv("VENDRASEL_HOME");
    }

    // Everything of an account's browsing goes with the account: the profile keeps its
    // storage and cache in the account's folder, and what the engine writes under the
    // profile's name in its own folders is deleted with the account.
    void deletingTheAccountLeavesNoWebProfile()
    {
        QTemporaryDir root;
        const QByteArray base = root.path().toUtf8();
        // Three separate folders make the app home, the engine's data and its cache tell apart in
        // the relative paths checked below.
        qputenv("VENDRASEL_HOME", base + "/base");
        qputenv("XDG_DATA_HOME", base + "/share");
        qputenv("XDG_CACHE_HOME", base + "/cache");
        HttpServer server;
        QVERIFY(server.listen());
        server.addRoute("/", "<html><body><script>localStorage.setItem('k', 'v');"
                             "document.cookie = 'session=taro; max-age=3600';</script>stored</body></html>");
        AccountList accounts;
        QVERIFY(AddAccount(accounts, QStringLiteral("Taro1"), QStringLiteral("abc")));
        QVERIFY(AddAccount(accounts, QStringLiteral("Jiro2"), QStringLiteral("xyz")));

        // Both accounts browse and store a cookie, so Jiro2 serves as a control for what deletion
        // must keep.
        for (const QString &userId : {QStringLiteral("Taro1"), QStringLiteral("Jiro2")}) {
            QWebEngineProfile *profile = CreateUserWebProfile(userId, this);
            QVERIFY(profile->persistentStoragePath().startsWith(UserPaths::userFolder(userId)));
            QVERIFY(profile->cachePath().startsWith(UserPaths::userFolder(userId)));
            {
                QWebEngineView view;
                view.setPage(new QWebEnginePage(profile, &view));
                QVERIFY(WebEngineTest::load(view, server.url("/")));
                QTRY_COMPARE_WITH_TIMEOUT(cookiesOf(view), QStringLiteral("session=taro"), 10000);
            }
            delete profile;
        }
        QTest::qWait(500); // files the engine writes as the profile goes
        // Shows that the engine did write files naming an account, so finding none for Taro1 later
        // means something.
        QVERIFY(!pathsNaming(root.path(), QStringLiteral("Jiro2")).isEmpty());

        QCOMPARE(DeleteAccount(accounts, QStringLiteral("Taro1")), AccountDeletion::Deleted);

        const QStringList left = pathsNaming(root.path(), QStringLiteral("Taro1"));
        const QStringList kept = pathsNaming(root.path(), QStringLiteral("Jiro2"));
        // Unset before the checks, so a failing check does not leave the variables pointing at the
        // temporary folder.
        qunsetenv("VENDRASEL_HOME");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CACHE_HOME");
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
        QVERIFY(kept.contains(QStringLiteral("/base/data/Jiro2/web")));
        // The engine's own folder under XDG_DATA_HOME, named vendrasel- followed by the user id.
        QVERIFY(kept.contains(QStringLiteral("/share/") + QCoreApplication::applicationName()
                              + QStringLiteral("/QtWebEngine/vendrasel-Jiro2")));
    }

    // A server's file name is shown as text in the download window.
    void downloadWindowShowsTheFileNameAsText()
    {
        const QString name = QStringLiteral("<img src=file:///etc/passwd>.zip");
        QProgressDialog *dialog = NewDownloadDialog(name);
        const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        // Exactly one label, and it uses PlainText, so the name is never rendered as markup.
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first()->textFormat(), Qt::PlainText);
        QVERIFY(labels.first()->text().contains(name));
        delete dialog;
    }

private:
    // Every file or folder under root (relative to it) whose path names the text.
    static QStringList pathsNaming(const QString &root, const QString &text)
    {
        QStringList found;
        // Hidden and system entries are included so no file under root escapes the search.
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // The root prefix is cut off, so with root /tmp/x, /tmp/x/base/data becomes
            // /base/data. Matching the whole path counts every entry under a folder named after
            // the account.
            const QString path = it.next().mid(root.size());
            if (path.contains(text))
                found << path;
        }
        return found;
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestWebProfile)
#include "tst_webprofile.moc"
