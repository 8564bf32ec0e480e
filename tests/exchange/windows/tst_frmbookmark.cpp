#include "support/exchangefiles.h"
#include "support/scriptedui.h"
#include "support/storedtree.h"
#include "support/tempsitebook.h"

#include "app/modDecrear.h"
#include "exchange/bookmarkshtml.h"
#include "exchange/windows/frmBookMark.h"
#include "store/sqlcipher.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QStringList Favorites = {
    "Shops/Books/kino.url=http://kino.example/",
    "Shops/amazon.url=http://amazon.example/",
    "Banks/mizuho.url=https://mizuho.example/",
    "top.url=http://top.example/",
};

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
}

QTreeWidgetItem *itemByText(QTreeWidget *tree, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.constFirst();
}

// "Favorites+ Banks- mizuho- …": every node in order with its tick.
QString ticks(QTreeWidget *tree)
{
    QStringList parts;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        parts << (*it)->text(0) + ((*it)->checkState(0) == Qt::Checked ? QLatin1Char('+') : QLatin1Char('-'));
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestFrmBookMark : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
    std::unique_ptr<TempSiteBook> m_book;
    std::unique_ptr<ScopedUi> m_scoped;

    QTreeWidget *tree(frmBookMark &window) { return window.findChild<QTreeWidget *>("treBookMark"); }

    // The user ticks or unticks a node with the space bar, as with a click on its box.
    void toggle(frmBookMark &window, const QString &text)
    {
        QTreeWidgetItem *item = itemByText(tree(window), text);
        QVERIFY(item);
        tree(window)->setCurrentItem(item);
        QTest::keyClick(tree(window)->viewport(), Qt::Key_Space);
    }

    void clickImport(frmBookMark &window)
    {
        QTest::mouseClick(window.findChild<QPushButton *>("cmdInport"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(ExchangeFiles::makeTree(m_dir.path() + QStringLiteral("/Favorites"), Favorites));
        qputenv("VENDRASEL_FAVORITES", QFile::encodeName(m_dir.path() + QStringLiteral("/Favorites")));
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

    void showsTheFavoritesUnticked()
    {
        frmBookMark window(m_book->key());
        QCOMPARE(window.windowTitle(), QStringLiteral("お気に入りのインポート"));
        QCOMPARE(ticks(tree(window)), QStringLiteral("Favorites- Banks- mizuho.url- Shops- Books- kino.url- amazon.url- top.url-"));
        QVERIFY(tree(window)->topLevelItem(0)->isExpanded());
        QVERIFY(!tree(window)->isHidden());
    }

    void tickingFollowsTheTree_data()
    {
        QTest::addColumn<QStringList>("toggles");
        QTest::addColumn<QString>("result");

        QTest::newRow("a deep shortcut ticks every folder above it")
            << QStringList{"kino.url"}
            << "Favorites+ Banks- mizuho.url- Shops+ Books+ kino.url+ amazon.url- top.url-";
        QTest::newRow("a folder ticks everything below")
            << QStringList{"Shops"}
            << "Favorites+ Banks- mizuho.url- Shops+ Books+ kino.url+ amazon.url+ top.url-";
        QTest::newRow("unticking a folder leaves its ancestors ticked")
            << QStringList{"Favorites", "Books"}
            << "Favorites+ Banks+ mizuho.url+ Shops+ Books- kino.url- amazon.url+ top.url+";
        QTest::newRow("unticking a shortcut changes nothing else")
            << QStringList{"kino.url", "kino.url"}
            << "Favorites+ Banks- mizuho.url- Shops+ Books+ kino.url- amazon.url- top.url-";
    }

    void tickingFollowsTheTree()
    {
        QFETCH(QStringList, toggles);
        QFETCH(QString, result);
        frmBookMark window(m_book->key());
        window.show();
        for (const QString &text : toggles)
            toggle(window, text);
        QCOMPARE(ticks(tree(window)), result);
    }

    void nothingTickedIsRefused()
    {
        frmBookMark window(m_book->key());
        clickImport(window);
        QCOMPARE(m_ui.messages().size(), 1);
        const ScriptedUi::Call &message = m_ui.messages().constFirst();
        QCOMPARE(message.text, QStringLiteral("追加するデータが選択されていません。\n\nツリーリストにチェックを入れて下さい。"));
        QCOMPARE(message.title, QStringLiteral("登録できません"));
        QCOMPARE(message.icon, UiServices::Icon::Warning);
        QCOMPARE(StoredTree::dump(m_book->store()), QString());
    }

    void declinedQuestionWritesNothing()
    {
        frmBookMark window(m_book->key());
        window.show();
        toggle(window, "Favorites");
        m_ui.messageAnswers.enqueue(UiServices::Answer::No);
        clickImport(window);
        const ScriptedUi::Call &question = m_ui.messages().constFirst();
        QCOMPARE(question.text, QStringLiteral("インポート処理を開始してもよろしいですか？"));
        QCOMPARE(question.title, QStringLiteral("インポート開始確認"));
        QCOMPARE(question.buttons, UiServices::Buttons::YesNo);
        QCOMPARE(StoredTree::dump(m_book->store()), QString());
        QVERIFY(window.isVisible());
    }

    void importsTheTickedChainAndCloses()
    {
        frmBookMark window(m_book->key());
        bool imported = false;
        QTimer::singleShot(0, &window, [&] {
            toggle(window, "kino.url");
            toggle(window, "top.url");
            m_ui.messageAnswers.enqueue(UiServices::Answer::Yes);
            clickImport(window);
        });
        imported = window.GetInport();
        QVERIFY(imported);
        QVERIFY(!window.isVisible());
        QCOMPARE(ExchangeFiles::outline(m_book->store()),
                 QStringLiteral("IEお気に入り(%1)/0{Shops/1{Books/2{kino/0=http://kino.example/}} top/1=http://top.example/}")
                     .arg(today()));
        auto *progress = window.findChild<QProgressBar *>("prgState");
        QCOMPARE(progress->maximum(), 6); // five ticked nodes, plus one
        QCOMPARE(progress->value(), 5);
    }

    void backClosesWithoutImport()
    {
        frmBookMark window(m_book->key());
        QTimer::singleShot(0, &window, [&] {
            toggle(window, "Favorites");
            QTest::mouseClick(window.findChild<QPushButton *>("Command1"), Qt::LeftButton);
        });
        QVERIFY(!window.GetInport());
        QCOMPARE(StoredTree::dump(m_book->store()), QString());
    }

    void emptyFavoritesLeaveTheTreeEmpty()
    {
        qputenv("VENDRASEL_FAVORITES", QFile::encodeName(m_dir.path() + QStringLiteral("/none")));
        frmBookMark window(m_book->key());
        QCOMPARE(tree(window)->topLevelItemCount(), 0);
        clickImport(window);
        QCOMPARE(m_ui.messages().constFirst().title, QStringLiteral("登録できません"));
    }

    void aLockedBookRollsBackAndSaysSo()
    {
        QVERIFY(m_book->addFolder(1, "kept"));
        const QString before = StoredTree::dump(m_book->store());
        frmBookMark window(m_book->key());
        window.show();
        toggle(window, "Favorites");
        // Another program holds the write lock for longer than the import waits.
        std::unique_ptr<SiteStore> other = m_book->openAnother();
        QVERIFY(other->connection().execute(QStringLiteral("BEGIN IMMEDIATE")));
        m_ui.messageAnswers.enqueue(UiServices::Answer::Yes);
        clickImport(window);
        other->connection().execute(QStringLiteral("ROLLBACK"));
        QCOMPARE(m_ui.messages().size(), 2);
        QCOMPARE(m_ui.messages().constLast().title, QStringLiteral("インポートできません"));
        QCOMPARE(m_ui.messages().constLast().icon, UiServices::Icon::Critical);
        QVERIFY(window.isVisible());
        QCOMPARE(StoredTree::dump(m_book->store()), before);
    }

    void bookmarksFileImportsUnderItsOwnDatedFolder()
    {
        BookmarksDocument document = ReadBookmarksFile(ExchangeFiles::fixture("bookmarks_chromium.html"));
        QVERIFY(document.ok());
        frmBookMark window(m_book->key(), frmBookMark::Source::BookmarksFile, document.root);
        QCOMPARE(window.windowTitle(), QStringLiteral("ブックマークのインポート"));
        window.show();
        toggle(window, "Bookmarks");
        m_ui.messageAnswers.enqueue(UiServices::Answer::Yes);
        clickImport(window);
        QCOMPARE(ExchangeFiles::outline(m_book->store()),
                 QStringLiteral("ブックマーク(%1)/0{Bookmarks bar/1{買い物/2{ショップ/1=https://shop.example/} Empty/3{} "
                                "News & Views/0=https://news.example/?a=1&b=2} Other <one>/2=https://other.example/}")
                     .arg(today()));
    }
};

QTEST_MAIN(TestFrmBookMark)
#include "tst_frmbookmark.moc"
