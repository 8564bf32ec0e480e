#include "app/inifile.h"
#include "shell/toolbarlayout.h"
#include "shell/windows/frmToolBarCustom.h"
#include "support/scriptedui.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

class TestFrmToolBarCustom : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
    std::unique_ptr<ScopedUi> m_scoped;
    std::unique_ptr<frmToolBarCustom> m_window;

    QString settings() const { return m_dir.filePath(QStringLiteral("setting.ini")); }
    QString setting() const
    {
        return ReadIniValue(QStringLiteral("Setting"), QStringLiteral("toolbar"), 1024, settings());
    }
    QTreeWidget *list(const char *name) const { return m_window->findChild<QTreeWidget *>(name); }

    void open(const QString &toolbar)
    {
        if (!toolbar.isNull())
            WriteIniValue(QStringLiteral("Setting"), QStringLiteral("toolbar"), toolbar, settings());
        m_window = std::make_unique<frmToolBarCustom>(settings());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The keys of a list's nodes: "key_1 key1_99 key_13".
    QString keys(const char *name) const
    {
        QStringList found;
        for (int i = 0; i < list(name)->topLevelItemCount(); ++i)
            found << list(name)->topLevelItem(i)->data(0, frmToolBarCustom::KeyRole).toString();
        return found.join(QLatin1Char(' '));
    }

    QString selectedKey(const char *name) const
    {
        const QTreeWidgetItem *node = list(name)->currentItem();
        return node ? node->data(0, frmToolBarCustom::KeyRole).toString() : QString();
    }

    void select(const char *name, const QString &key)
    {
        QTreeWidget *tree = list(name);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (tree->topLevelItem(i)->data(0, frmToolBarCustom::KeyRole).toString() == key) {
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                  tree->visualItemRect(tree->topLevelItem(i)).center());
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no node ") + key));
    }

    void click(int command)
    {
        QTest::mouseClick(m_window->findChild<QPushButton *>(QStringLiteral("Command%1").arg(command)),
                          Qt::LeftButton);
    }

private slots:
    void init()
    {
        QFile::remove(settings());
        m_ui = ScriptedUi();
        m_scoped = std::make_unique<ScopedUi>(m_ui);
    }

    void cleanup()
    {
        m_window.reset();
        m_scoped.reset();
    }

    void captionsAndDefaultLists()
    {
        open(QString());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("ツールバーのカスタマイズ"));
        const QStringList captions{"追加→", "←外す", "上へ", "下へ", "リセット", "閉じる"};
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(m_window->findChild<QPushButton *>(QStringLiteral("Command%1").arg(i + 1))->text(), captions[i]);
        QCOMPARE(keys("treList"), QStringLiteral("key_99"));
        QCOMPARE(list("treList")->topLevelItem(0)->text(0), QStringLiteral("区切り"));
        QCOMPARE(keys("treUse"), QStringLiteral("key_1 key_2 key_3 key1_99 key_4 key2_99 key_5 key3_99 key_6 key_7 "
                                                "key_8 key_9 key_10 key4_99 key_11 key5_99 key_12 key_13 key6_99 "
                                                "key_14 key_15 key7_99 key_16 key8_99 key_17 key_18 key_19"));
        QVERIFY(setting().isEmpty()); // opening writes nothing
    }

    // Fixed buttons grey, others in the list's colour; pictures of the catalogue.
    void nodesLookLikeTheirButtons()
    {
        open(QStringLiteral("1,99,10,11"));
        QTreeWidget *use = list("treUse");
        QCOMPARE(use->topLevelItem(0)->text(0), QStringLiteral("お気に入り"));
        QCOMPARE(use->topLevelItem(0)->foreground(0).color(), QColor(128, 128, 128));
        QCOMPARE(use->topLevelItem(2)->text(0), QStringLiteral("Homeに戻る"));
        QCOMPARE(use->topLevelItem(2)->foreground(0).color(), QColor(128, 128, 128));
        QCOMPARE(use->topLevelItem(3)->foreground(0).style(), Qt::NoBrush); // 11 can go
        QVERIFY(!use->topLevelItem(0)->icon(0).isNull());
        QVERIFY(use->topLevelItem(1)->icon(0).isNull()); // the separator has no picture
        QCOMPARE(keys("treList"), QStringLiteral("key_99 key_2 key_3 key_4 key_5 key_6 key_7 key_8 key_9 key_12 "
                                                 "key_13 key_14 key_15 key_16 key_17 key_18 key_19"));
    }

    void onlyThirteenAndFourteen()
    {
        open(QStringLiteral("13,14"));
        QCOMPARE(keys("treUse"), QStringLiteral("key_13 key_14"));
        QVERIFY(keys("treList").startsWith(QStringLiteral("key_99 key_1 key_2 key_3 ")));
    }

    // With nothing selected in either list, the first available node goes after the
    // first current one.
    void addWithNothingSelected()
    {
        open(QStringLiteral("1,13,14"));
        click(1);
        QCOMPARE(setting(), QStringLiteral("1,99,13,14"));
        QCOMPARE(selectedKey("treUse"), QStringLiteral("key1_99"));
        QCOMPARE(selectedKey("treList"), QStringLiteral("key_99")); // the separator stays
        QVERIFY(list("treUse")->hasFocus());
    }

    void addSelectsTheNextAvailableButton_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("nextSelected");
        QTest::newRow("followed") << "key_15" << "key_16";
        QTest::newRow("last one") << "key_19" << "key_18";
    }

    void addSelectsTheNextAvailableButton()
    {
        QFETCH(QString, added);
        QFETCH(QString, nextSelected);
        open(QStringLiteral("1,2,3,4,5,6,7,8,9,10,12,99,13"));
        select("treUse", QStringLiteral("key1_99"));
        select("treList", added);
        click(1);
        QCOMPARE(setting(), QStringLiteral("1,2,3,4,5,6,7,8,9,10,12,99,%1,13").arg(added.mid(4)));
        QCOMPARE(selectedKey("treUse"), added);
        QCOMPARE(selectedKey("treList"), nextSelected);
        QVERIFY(!keys("treList").contains(added));
    }

    void removeBetweenSeparatorsLeavesOne()
    {
        open(QStringLiteral("1,99,11,99,13"));
        select("treUse", QStringLiteral("key_11"));
        click(2);
        QCOMPARE(setting(), QStringLiteral("1,99,13"));
        QCOMPARE(keys("treUse"), QStringLiteral("key_1 key1_99 key_13"));
        QCOMPARE(selectedKey("treUse"), QStringLiteral("key_13"));
        QVERIFY(keys("treList").contains(QStringLiteral("key_11")));
    }

    void removeTheLastSelectsTheOneBefore()
    {
        open(QStringLiteral("1,99,13"));
        select("treUse", QStringLiteral("key_13"));
        click(2);
        QCOMPARE(setting(), QStringLiteral("1,99"));
        QCOMPARE(selectedKey("treUse"), QStringLiteral("key1_99"));
    }

    void removingAFixedButtonIsRefused()
    {
        open(QStringLiteral("1,99,13"));
        select("treUse", QStringLiteral("key_1"));
        click(2);
        QCOMPARE(m_ui.messages().size(), 1);
        QCOMPARE(m_ui.messages()[0].text, QStringLiteral("お気に入り は外すことができません。"));
        QCOMPARE(m_ui.messages()[0].title, QStringLiteral("固定ボタン"));
        QCOMPARE(m_ui.messages()[0].icon, UiServices::Icon::Warning);
        QCOMPARE(setting(), QStringLiteral("1,99,13")); // as it was
        QCOMPARE(keys("treUse"), QStringLiteral("key_1 key1_99 key_13"));
    }

    void removeWithNothingSelectedDoesNothing()
    {
        open(QStringLiteral("1,99,13"));
        click(2);
        QCOMPARE(setting(), QStringLiteral("1,99,13"));
        QVERIFY(m_ui.messages().isEmpty());
    }

    void moveUpAndDown()
    {
        open(QStringLiteral("1,99,13"));
        select("treUse", QStringLiteral("key_13"));
        click(3);
        QCOMPARE(setting(), QStringLiteral("1,13,99"));
        QCOMPARE(selectedKey("treUse"), QStringLiteral("key_13"));
        click(3);
        QCOMPARE(setting(), QStringLiteral("13,1,99"));
        click(3); // already first
        QCOMPARE(setting(), QStringLiteral("13,1,99"));
        QCOMPARE(selectedKey("treUse"), QStringLiteral("key_13"));
        QVERIFY(list("treUse")->hasFocus());
        select("treUse", QStringLiteral("key_1"));
        click(4); // fixed buttons move too
        QCOMPARE(setting(), QStringLiteral("13,99,1"));
        click(4); // already last
        QCOMPARE(setting(), QStringLiteral("13,99,1"));
        QCOMPARE(selectedKey("treUse"), QStringLiteral("key_1"));
    }

    void resetRestoresTheDefault()
    {
        open(QStringLiteral("13,14"));
        click(5);
        QCOMPARE(setting(), QLatin1String(ToolbarLayout::DefaultSetting));
        QCOMPARE(keys("treList"), QStringLiteral("key_99"));
        QVERIFY(keys("treUse").startsWith(QStringLiteral("key_1 key_2 key_3 key1_99")));
    }

    void closeButtonCloses()
    {
        open(QString());
        click(6);
        QVERIFY(!m_window->isVisible());
    }
};

QTEST_MAIN(TestFrmToolBarCustom)
#include "tst_frmtoolbarcustom.moc"
