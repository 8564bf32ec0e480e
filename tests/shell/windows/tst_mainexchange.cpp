#include "support/exchangefiles.h"
#include "support/windows/mainwindowfixture.h"

#include "app/inifile.h"
#include "shell/windows/frmMain.h"
#include "store/sitestore.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

class TestMainExchange : public QObject
{
    Q_OBJECT

    ScriptedUi m_ui;
    std::unique_ptr<MainWindowFixture> m_fixture;
    frmMain *m_main = nullptr;

    QAction *entry(const char *name) { return m_main->findChild<QAction *>(name); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(m_fixture->createUser());
        m_fixture->installUi(m_ui);
        m_main = m_fixture->createWindow();
    }

    void cleanup() { m_fixture.reset(); }

    void fileMenuHoldsTheImportsAndExports()
    {
        auto *file = m_main->findChild<QMenu *>("mnuFile");
        QVERIFY(file);
        auto *imports = m_main->findChild<QMenu *>("mnuInport");
        auto *exports = m_main->findChild<QMenu *>("mnuExport");
        QCOMPARE(file->actions().value(0), imports->menuAction());
        QCOMPARE(file->actions().value(1), exports->menuAction());
        QCOMPARE(imports->title(), QStringLiteral("インポート(&I)"));
        QCOMPARE(exports->title(), QStringLiteral("エクスポート(&E)"));
        QStringList importTexts, exportTexts;
        for (QAction *action : imports->actions())
            importTexts << action->text();
        for (QAction *action : exports->actions())
            exportTexts << action->text();
        QCOMPARE(importTexts, (QStringList{"IEのお気に入り(&F)", "IDマネージャー(&I)", "ブラウザのブックマーク（HTML）(&H)"}));
        QCOMPARE(exportTexts, (QStringList{"IEのお気に入り(&F)", "CSV形式(&C)", "ブックマーク（HTML）(&H)"}));
    }

    void importRebuildsTheTreeAndShowsIt()
    {
        WriteIniValue("FormSize", "LeftArea", "0", m_fixture->settingsPath());
        WriteIniValue("LeftArea", "Stste", "0", m_fixture->settingsPath());
        QTimer::singleShot(0, [this] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            m_ui.fileAnswers.enqueue(ExchangeFiles::fixture("idm_sample.xml"));
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdFileSelect"), Qt::LeftButton);
            m_ui.messageAnswers.enqueue(UiServices::Answer::Yes);
            QTest::mouseClick(dialog->findChild<QPushButton *>("cmdInport"), Qt::LeftButton);
        });
        entry("mnuInportIDM")->trigger();
        QTreeWidget *tree = m_main->siteTree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QVERIFY(tree->topLevelItem(0)->text(0).startsWith(QStringLiteral("IDM_")));
        QCOMPARE(ReadIniValue("FormSize", "LeftArea", 5, m_fixture->settingsPath()), QStringLiteral("1"));
        QCOMPARE(ReadIniValue("LeftArea", "Stste", 5, m_fixture->settingsPath()), QStringLiteral("2"));
        QCOMPARE(m_ui.beeps, 1);
    }

    void csvExportUsesTheWindowsConnection()
    {
        QVERIFY(m_fixture->book().addSite(1, "s"));
        QTemporaryDir dir;
        m_ui.fileAnswers.enqueue(dir.filePath("out.csv"));
        entry("mnuExportCSV")->trigger();
        QFile file(dir.filePath("out.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\r\n#NULL#,\"s\",#NULL#,"));
        QCOMPARE(m_ui.beeps, 1);
    }
};

QTEST_MAIN(TestMainExchange)
#include "tst_mainexchange.moc"
