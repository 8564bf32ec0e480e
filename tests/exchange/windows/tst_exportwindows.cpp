#include "support/exchangefiles.h"
#include "support/scriptedui.h"
#include "support/storedtree.h"
#include "support/tempsitebook.h"

#include "app/codepage.h"
#include "app/modDecrear.h"
#include "exchange/windows/exchangemenus.h"
#include "exchange/windows/frmExportIE.h"
#include "siteinfo/siterecord.h"
#include "tree/windows/modTreeList.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A window with a site tree and the exchange menus, as the main window has them.
class HostWindow : public QMainWindow, public ExchangeHost
{
public:
    explicit HostWindow(TempSiteBook &book, ExchangeMenus entries) : m_store(book.store()), m_key(book.key())
    {
        m_tree = new QTreeWidget;
        setCentralWidget(m_tree);
        QMenu *file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
        AddExchangeMenus(file, *this, this, entries);
        BuildSiteTree(m_tree, m_store);
    }

    SiteStore *exchangeStore() override { return &m_store; }
    QByteArray siteBookKey() const override { return m_key; }
    QTreeWidget *exchangeSiteTree() override { return m_tree; }
    void siteBookImported() override
    {
        ++rebuilds;
        BuildSiteTree(m_tree, m_store);
    }
    void beforeImportDialog() override { calls << QStringLiteral("before"); }
    void afterImportDialog() override { calls << QStringLiteral("after"); }

    void trigger(const char *name) { findChild<QAction *>(name)->trigger(); }

    int rebuilds = 0;
    QStringList calls;

private:
    SiteStore &m_store;
    QByteArray m_key;
    QTreeWidget *m_tree;
};

} // namespace

class TestExportWindows : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
    std::unique_ptr<TempSiteBook> m_book;
    std::unique_ptr<ScopedUi> m_scoped;

    QString favorites() const { return m_dir.path() + QStringLiteral("/Favorites/"); }

    void fillBook()
    {
        QVERIFY(StoredTree::fillSample(*m_book));
        SiteStore &store = m_book->store();
        for (int id = 1; id <= 4; ++id)
            QVERIFY(store.setSiteField(id, QStringLiteral("SiteURL"), QStringLiteral("http://s%1.example/").arg(id)));
        QVERIFY(store.setSiteField(2, QStringLiteral("Password"), StoredCredential(QStringLiteral("p\"w,1"))));
        QVERIFY(store.setSiteField(2, QStringLiteral("Comment"), StoredCredential(QStringLiteral("a\r\nb"))));
    }

    void clickExport(frmExportIE &window, QList<UiServices::Answer> answers = {})
    {
        for (UiServices::Answer answer : answers)
            m_ui.messageAnswers.enqueue(answer);
        QTest::mouseClick(window.findChild<QPushButton *>("cmdExport"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        qputenv("VENDRASEL_FAVORITES", QFile::encodeName(favorites()));
        m_book = std::make_unique<TempSiteBook>();
        QVERIFY(m_book->isValid());
        Session::current().userId = m_book->userId();
        m_ui = ScriptedUi();
        m_scoped = std::make_unique<ScopedUi>(m_ui);
    }

    void cleanup()
    {
        m_scoped.reset();
        m_book.reset();
        qunsetenv("VENDRASEL_FAVORITES");
    }

    void favoritesExportWindowWritesAndReports()
    {
        fillBook();
        HostWindow host(*m_book, ExchangeMenus::ImportAndExport);
        frmExportIE window(m_book->key(), ShownSiteTree(host.exchangeSiteTree()));
        QCOMPARE(window.windowTitle(), QStringLiteral("IEのお気に入りにエクスポート"));
        const QString name = QStringLiteral("Vendrasel(%1)").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
        QCOMPARE(window.findChild<QLineEdit *>("txtFolderName")->text(), name);
        QVERIFY(window.findChild<QLabel *>("lblMes")->text().startsWith(
            QStringLiteral("Vendraselのお気に入りをインターネットエクスプローラのお気に入りに作成します。\n\n")));
        clickExport(window);
        const QString base = favorites() + name + QLatin1Char('/');
        QVERIFY(readFile(base + QStringLiteral("A/A1/s5.url")).isEmpty()); // s5 has no URL
        QCOMPARE(readFile(base + QStringLiteral("A/s2.url")),
                 QByteArray("[Default]\r\nBASEURL=http://s2.example/\r\n[InternetShortcut]\r\nURL=http://s2.example/\r\n"));
        QVERIFY(QFileInfo(base + QStringLiteral("A/A2")).isDir());
        QVERIFY(QFileInfo(base + QStringLiteral("B/B1")).isDir());
        const ScriptedUi::Call &done = m_ui.messages().constLast();
        QCOMPARE(done.text, QStringLiteral("IEのお気に入りにエクスポートが完了しました。\n\n1　個のサイトは、URLが登録されていない為出力していません。"));
        QCOMPARE(done.title, QStringLiteral("出力できなかったサイトがあります。"));
        QCOMPARE(done.icon, UiServices::Icon::Information);

        // Again into the same folder: asked first; Cancel writes nothing.
        QFile::remove(base + QStringLiteral("A/s2.url"));
        clickExport(window, {UiServices::Answer::Cancel});
        QCOMPARE(m_ui.messages().constLast().text, QStringLiteral("同名のフォルダが既に存在します。\n上書きしてもよろしいですか？"));
        QCOMPARE(m_ui.messages().constLast().buttons, UiServices::Buttons::OkCancel);
        QVERIFY(!QFile::exists(base + QStringLiteral("A/s2.url")));
        clickExport(window, {UiServices::Answer::Ok});
        QVERIFY(QFile::exists(base + QStringLiteral("A/s2.url")));
    }

    void favoritesExportRefusals_data()
    {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<bool>("emptyBook");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("blank name") << "   " << false << "お気に入りに作成する名前が入力されていません。" << "名前を入力してください。";
        QTest::newRow("empty site book") << "x" << true << "Vendraselのお気に入りに何も登録されていません。"
                                         << "エクスポートするものがありませぬ。";
    }

    void favoritesExportRefusals()
    {
        QFETCH(QString, folderName);
        QFETCH(bool, emptyBook);
        QFETCH(QString, text);
        QFETCH(QString, title);
        if (!emptyBook)
            fillBook();
        HostWindow host(*m_book, ExchangeMenus::ImportAndExport);
        frmExportIE window(m_book->key(), ShownSiteTree(host.exchangeSiteTree()));
        window.findChild<QLineEdit *>("txtFolderName")->setText(folderName);
        clickExport(window);
        QCOMPARE(m_ui.messages().size(), 1);
        QCOMPARE(m_ui.messages().constFirst().text, text);
        QCOMPARE(m_ui.messages().constFirst().title, title);
        QCOMPARE(m_ui.messages().constFirst().icon, UiServices::Icon::Warning);
        QVERIFY(QDir(favorites()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    void csvExportWritesThePlainLogins()
    {
        fillBook();
        HostWindow host(*m_book, ExchangeMenus::ImportAndExport);
        const QString path = m_dir.filePath(QStringLiteral("book")); // no extension: ".csv" is added
        m_ui.fileAnswers.enqueue(path);
        host.trigger("mnuExportCSV");
        const QByteArray bytes = readFile(path + QStringLiteral(".csv"));
        const QStringList lines = CodePage::toUnicode(bytes).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 8); // header, five sites (one memo of two lines), the end of the last line
        QCOMPARE(lines[0], QStringLiteral("\"フォルダ名\",\"サイト名\",\"URL\",\"ID\",\"パスワード\",\"E-Mail\","
                                          "\"予備１\",\"予備２\",\"予備３\",\"コメント\""));
        QCOMPARE(lines[1], QStringLiteral("#NULL#,\"s1\",\"http://s1.example/\",\"\",\"\",\"\",\"\",\"\",\"\",\"\""));
        QCOMPARE(lines[2], QStringLiteral("\"A\",\"s2\",\"http://s2.example/\",\"\",\"p\"\"w,1\",\"\",\"\",\"\",\"\",\"a"));
        QCOMPARE(lines[3], QStringLiteral("b\""));
        QCOMPARE(QFile::permissions(path + QStringLiteral(".csv")) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(m_ui.beeps, 1);
        QVERIFY(m_ui.messages().isEmpty());
        const ScriptedUi::Call dialog = m_ui.callsOf(ScriptedUi::Kind::SaveFile).constFirst();
        QVERIFY(dialog.directory.endsWith(QStringLiteral("/Vendrasel(%1).csv")
                                              .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))));
    }

    void csvExportAsksBeforeOverwritingAndSaysWhenThereIsNoData()
    {
        HostWindow host(*m_book, ExchangeMenus::ImportAndExport);
        const QString path = m_dir.filePath(QStringLiteral("old.csv"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        m_ui.fileAnswers.enqueue(path);
        m_ui.messageAnswers.enqueue(UiServices::Answer::No);
        host.trigger("mnuExportCSV");
        QCOMPARE(m_ui.messages().constFirst().text, QStringLiteral("既に同じ名前のファイルが存在します。\n上書きしてもよろしいですか？"));
        QCOMPARE(m_ui.messages().constFirst().icon, UiServices::Icon::Warning);
        QCOMPARE(readFile(path), QByteArray("old"));

        m_ui.fileAnswers.enqueue(path);
        m_ui.messageAnswers.enqueue(UiServices::Answer::Yes);
        host.trigger("mnuExportCSV"); // the book is empty
        QCOMPARE(m_ui.messages().constLast().text, QStringLiteral("データが１件も登録されていません。"));
        QCOMPARE(m_ui.messages().constLast().title, QStringLiteral("出力するデータがありません。"));
        QCOMPARE(readFile(path), QByteArray("old"));
        QCOMPARE(m_ui.beeps, 0);
    }

    void csvExportSaysWhenItWritesUtf8()
    {
        fillBook();
        QVERIFY(m_book->store().setSiteName(1, QStringLiteral("한국")));
        HostWindow host(*m_book, ExchangeMenus::ImportAndExport);
        m_ui.fileAnswers.enqueue(m_dir.filePath(QStringLiteral("u.csv")));
        host.trigger("mnuExportCSV");
        QVERIFY(readFile(m_dir.filePath(QStringLiteral("u.csv"))).startsWith("\xEF\xBB\xBF\"フォルダ名\""));
        QVERIFY(m_ui.messages().constLast().text.contains(QStringLiteral("UTF-8")));
    }

    void bookmarksRoundTripThroughTheMenus()
    {
        fillBook();
        HostWindow host(*m_book, ExchangeMenus::ImportAndExport);
        const QString path = m_dir.filePath(QStringLiteral("bookmarks.html"));
        m_ui.fileAnswers.enqueue(path);
        host.trigger("mnuExportHtml");
        QVERIFY(readFile(path).startsWith("<!DOCTYPE NETSCAPE-Bookmark-file-1>"));
        QVERIFY(!readFile(path).contains("p&quot;w")); // no password leaves the program

        m_ui.fileAnswers.enqueue(path);
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *tree = dialog->findChild<QTreeWidget *>("treBookMark");
            tree->setCurrentItem(tree->topLevelItem(0));
            QTest::keyClick(tree->viewport(), Qt::Key_Space);
            m_ui.messageAnswers.enqueue(UiServices::Answer::Yes);
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdInport"), Qt::LeftButton);
        });
        host.trigger("mnuInportHtml");
        QCOMPARE(host.calls, (QStringList{"before", "after"}));
        QCOMPARE(host.rebuilds, 1);
        QCOMPARE(m_ui.beeps, 2); // the export, then the import
        const FolderRecord imported = m_book->store().foldersInFolder(0).constFirst();
        QVERIFY(imported.FolderName.startsWith(QStringLiteral("ブックマーク(")));
        QCOMPARE(ExchangeFiles::outline(m_book->store(), imported.FolderID),
                 // s5 has no URL, so A1 comes back empty.
                 QStringLiteral("A/1{A1/2{} A2/3{} s2/0=http://s2.example/ s3/1=http://s3.example/ s4/2=http://s4.example/} "
                                "B/4{B1/5{}} s1/3=http://s1.example/"));
    }

    void badBookmarksFileIsRefusedBeforeAnyWindow()
    {
        HostWindow host(*m_book, ExchangeMenus::ImportAndExport);
        const QString path = m_dir.filePath(QStringLiteral("page.html"));
        QFile page(path);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body>not bookmarks</body></html>");
        page.close();
        m_ui.fileAnswers.enqueue(path);
        host.trigger("mnuInportHtml");
        QCOMPARE(m_ui.messages().size(), 1);
        QCOMPARE(m_ui.messages().constFirst().title, QStringLiteral("インポートできません"));
        QCOMPARE(host.rebuilds, 0);
        QCOMPARE(StoredTree::dump(m_book->store()), QString());
    }

    void simpleModeHasNoExportMenu()
    {
        HostWindow host(*m_book, ExchangeMenus::ImportOnly);
        QVERIFY(host.findChild<QAction *>("mnuInportIE"));
        QVERIFY(host.findChild<QAction *>("mnuInportIDM"));
        QVERIFY(host.findChild<QAction *>("mnuInportHtml"));
        QVERIFY(!host.findChild<QAction *>("mnuExportIE"));
        QVERIFY(!host.findChild<QMenu *>("mnuExport"));
        QCOMPARE(host.findChild<QAction *>("mnuInportIE")->text(), QStringLiteral("IEのお気に入り(&F)"));
    }
};

QTEST_MAIN(TestExportWindows)
#include "tst_exportwindows.moc"
