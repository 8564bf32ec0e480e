#include "app/inifile.h"
#include "app/modDecrear.h"
#include "personal/windows/personalinfogrid.h"
#include "support/scriptedbrowserpage.h"
#include "support/scriptedui.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

class TestPersonalInfoGrid : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
    std::unique_ptr<ScopedUi> m_scoped;
    std::unique_ptr<PersonalInfoGrid> m_grid;
    ScriptedBrowserPage *m_page = nullptr; // owned by the test slot
    bool m_silenced = false;

    QString path() const { return m_dir.filePath("userinfo.ini"); }
    QTableWidget *table() const { return m_grid->findChild<QTableWidget *>("msgUserInfo"); }
    QComboBox *records() const { return m_grid->findChild<QComboBox *>("cboSelUserInfo"); }
    QString cell(int row) const { return table()->item(row, 0) ? table()->item(row, 0)->text() : QString(); }

    void open(PersonalInfoGrid::Hooks hooks = {}, bool ownBeepRule = true)
    {
        if (!hooks.page)
            hooks.page = [this]() -> BrowserPage * { return m_page; };
        if (ownBeepRule)
            hooks.beepSilenced = [this] { return m_silenced; };
        m_grid = std::make_unique<PersonalInfoGrid>(path(), std::move(hooks));
        m_grid->resize(300, 600);
        m_grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_grid.get()));
    }

    void clickRow(int row)
    {
        table()->scrollToItem(table()->item(row, 0));
        const QRect rect = table()->visualItemRect(table()->item(row, 0));
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, rect.center());
    }

private slots:
    void initTestCase()
    {
        WriteIniValues("User1", {{"NameFK", "山田"}, {"NameSK", "太郎"}, {"Zip3", "100"}, {"Zip4", "0005"}},
                       path());
        WriteIniValues("User2", {{"NameFK", "佐藤"}, {"NameFF", "サトウ"}}, path());
    }

    void init()
    {
        m_ui.calls.clear();
        m_ui.beeps = 0;
        m_ui.clipboard.clear();
        m_silenced = false;
        m_page = nullptr;
        m_scoped = std::make_unique<ScopedUi>(m_ui);
    }

    void cleanup()
    {
        m_grid.reset();
        m_scoped.reset();
    }

    void showsTheFirstRecord()
    {
        open();
        QCOMPARE(table()->rowCount(), 53);
        QCOMPARE(table()->columnCount(), 1);
        QCOMPARE(table()->toolTip(), QStringLiteral("Web上の入力個所をクリックしておくと、その場所に入力されます。"));
        QCOMPARE(cell(0), QStringLiteral("クリック　→　クリップボード"));
        QCOMPARE(cell(1), QStringLiteral("山田"));
        QCOMPARE(cell(4), QStringLiteral("山田　太郎"));
        QCOMPARE(cell(21), QStringLiteral("100-0005"));
        QCOMPARE(cell(31), QStringLiteral("--"));
        QCOMPARE(cell(37), QStringLiteral("@"));
        QCOMPARE(cell(47), QString());
        for (int row = 48; row < 53; ++row)
            QCOMPARE(cell(row), QString());
        QCOMPARE(records()->currentText(), QStringLiteral("ユーザー１"));
        QCOMPARE(records()->count(), 3);
        QCOMPARE(m_grid->findChild<QPushButton *>("cmdEditUserInfo")->text(), QStringLiteral("編集"));
    }

    void showsTheChosenRecord()
    {
        open();
        records()->setCurrentIndex(1);
        QCOMPARE(m_grid->shownSection(), QStringLiteral("User2"));
        QCOMPARE(cell(1), QStringLiteral("佐藤"));
        QCOMPARE(cell(9), QStringLiteral("さとう"));
        QCOMPARE(cell(21), QStringLiteral("-"));
        records()->setCurrentIndex(2);
        QCOMPARE(cell(1), QString());
        QCOMPARE(cell(19), QStringLiteral("0"));
    }

    void clickWithoutPageCopies_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("silenced");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<int>("beeps");
        QTest::newRow("value") << 4 << false << "山田　太郎" << 1;
        QTest::newRow("value, beep silenced") << 4 << true << "山田　太郎" << 0;
        QTest::newRow("header row") << 0 << false << "クリック　→　クリップボード" << 1;
        QTest::newRow("empty row") << 50 << false << "" << 0;
    }

    void clickWithoutPageCopies()
    {
        QFETCH(int, row);
        QFETCH(bool, silenced);
        QFETCH(QString, copied);
        QFETCH(int, beeps);
        open();
        m_silenced = silenced;
        clickRow(row);
        QCOMPARE(m_ui.clipboard, copied);
        QCOMPARE(m_ui.beeps, beeps);
        QVERIFY(m_ui.sentKeys().isEmpty());
    }

    void beepFollowsTheUsersSetting_data()
    {
        QTest::addColumn<QString>("beep");
        QTest::addColumn<int>("beeps");
        QTest::newRow("\"1\" silences") << "1" << 0;
        QTest::newRow("\"0\" beeps") << "0" << 1;
        QTest::newRow("missing beeps") << "" << 1;
    }

    void beepFollowsTheUsersSetting()
    {
        QFETCH(QString, beep);
        QFETCH(int, beeps);
        const QString settings = m_dir.filePath("setting.ini");
        QFile::remove(settings);
        if (!beep.isEmpty())
            WriteIniValue("Setting", "Beep", beep, settings);
        const QString previous = Session::current().settingsPath;
        Session::current().settingsPath = settings;
        open({}, false);
        clickRow(2);
        Session::current().settingsPath = previous;
        QCOMPARE(m_ui.clipboard, QStringLiteral("太郎"));
        QCOMPARE(m_ui.beeps, beeps);
    }

    void clickPastesIntoThePage()
    {
        ScriptedBrowserPage page;
        m_page = &page;
        open();
        clickRow(1);
        QCOMPARE(page.focusCount, 1);
        QCOMPARE(m_ui.clipboard, QStringLiteral("山田"));
        QCOMPARE(m_ui.sentKeys(), QStringList({"^v", "{TAB}"}));
        QCOMPARE(m_ui.beeps, 1);
        QCOMPARE(m_ui.calls.first().kind, ScriptedUi::Kind::ClearClipboard);
    }

    void theOwnerChoosesHowToPaste()
    {
        ScriptedBrowserPage page;
        m_page = &page;
        QStringList pasted;
        PersonalInfoGrid::Hooks hooks;
        hooks.paste = [&pasted](BrowserPage *, const QString &text) { pasted.append(text); };
        open(hooks);
        clickRow(2);
        QCOMPARE(pasted, QStringList({"太郎"}));
        QVERIFY(m_ui.sentKeys().isEmpty());
        QCOMPARE(m_ui.beeps, 1);
    }

    void editingRebuildsTheGrid()
    {
        open();
        records()->setCurrentIndex(1);
        bool edited = false;
        QTimer::singleShot(0, this, [&edited] {
            auto *editor = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(editor);
            QCOMPARE(editor->objectName(), QStringLiteral("frmUserInfo"));
            editor->findChild<QLineEdit *>("txtiNameFK")->setText("鈴木");
            QTest::mouseClick(editor->findChild<QPushButton *>("cmdRegist"), Qt::LeftButton);
            edited = true;
        });
        QTest::mouseClick(m_grid->findChild<QPushButton *>("cmdEditUserInfo"), Qt::LeftButton);
        QVERIFY(edited);
        QCOMPARE(ReadIniValue("User1", "NameFK", 100, path()), QStringLiteral("鈴木"));
        // The editor opens on record 1; the grid shows its chosen record rebuilt.
        QCOMPARE(records()->currentIndex(), 1);
        QCOMPARE(cell(1), QStringLiteral("佐藤"));
        records()->setCurrentIndex(0);
        QCOMPARE(cell(1), QStringLiteral("鈴木"));
        WriteIniValue("User1", "NameFK", "山田", path());
    }

    void theOwnerRunsTheEditor()
    {
        int runs = 0;
        PersonalInfoGrid::Hooks hooks;
        hooks.runModal = [&runs](QDialog &editor) {
            ++runs;
            QCOMPARE(editor.objectName(), QStringLiteral("frmUserInfo"));
        };
        open(hooks);
        QTest::mouseClick(m_grid->findChild<QPushButton *>("cmdEditUserInfo"), Qt::LeftButton);
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(TestPersonalInfoGrid)
#include "tst_personalinfogrid.moc"
