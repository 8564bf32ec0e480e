#include "support/exchangefiles.h"
#include "support/scriptedui.h"
#include "support/storedtree.h"
#include "support/tempsitebook.h"

#include "app/modDecrear.h"
#include "exchange/windows/frmInportIDM.h"

#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

class TestFrmInportIDM : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
    std::unique_ptr<TempSiteBook> m_book;
    std::unique_ptr<ScopedUi> m_scoped;

    QLineEdit *pathBox(frmInportIDM &window) { return window.findChild<QLineEdit *>("txtXML"); }

    void chooseFile(frmInportIDM &window, const QString &path)
    {
        m_ui.fileAnswers.enqueue(path);
        QTest::mouseClick(window.findChild<QPushButton *>("cmdFileSelect"), Qt::LeftButton);
    }

    void startImport(frmInportIDM &window, UiServices::Answer answer = UiServices::Answer::Yes)
    {
        m_ui.messageAnswers.enqueue(answer);
        QTest::mouseClick(window.findChild<QPushButton *>("cmdInport"), Qt::LeftButton);
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(bytes);
        return path;
    }

    void drop(QWidget *target, const QString &path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    }

private slots:
    void init()
    {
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
    }

    void opensWithItsInstructions()
    {
        frmInportIDM window(m_book->key());
        QCOMPARE(window.windowTitle(), QStringLiteral("IDマネージャーからインポート"));
        QCOMPARE(window.findChild<QLabel *>("lblTejun")->text(),
                 QStringLiteral("ID Managerに登録されているデータをインポートします。\n\nまずID Managerを起動し、\n"
                                "[ファイル]→[データのエクスポート]→[XMLファイルへの書き出し]\n"
                                "で、XMLファイルを用意してください。"));
        QVERIFY(pathBox(window)->text().isEmpty());
        QVERIFY(pathBox(window)->isReadOnly());
        QCOMPARE(window.findChild<QProgressBar *>("prgState")->value(), 0);
    }

    void fileDialogFillsThePath()
    {
        frmInportIDM window(m_book->key());
        chooseFile(window, QStringLiteral("/some/where/export.xml"));
        QCOMPARE(pathBox(window)->text(), QStringLiteral("/some/where/export.xml"));
        QCOMPARE(m_ui.callsOf(ScriptedUi::Kind::OpenFile).constFirst().filter, QStringLiteral("XML (*.xml)"));
        chooseFile(window, QString()); // cancelled: the path stays
        QCOMPARE(pathBox(window)->text(), QStringLiteral("/some/where/export.xml"));
    }

    void droppingTakesXmlFilesOnly()
    {
        frmInportIDM window(m_book->key());
        window.show();
        drop(pathBox(window), QStringLiteral("/tmp/a.txt"));
        QVERIFY(pathBox(window)->text().isEmpty());
        drop(pathBox(window), QStringLiteral("/tmp/EXPORT.XML"));
        QCOMPARE(pathBox(window)->text(), QStringLiteral("/tmp/EXPORT.XML"));
        drop(&window, QStringLiteral("/tmp/b.xml"));
        QCOMPARE(pathBox(window)->text(), QStringLiteral("/tmp/b.xml"));
    }

    void importsAndCloses()
    {
        frmInportIDM window(m_book->key());
        QTimer::singleShot(0, &window, [&] {
            chooseFile(window, ExchangeFiles::fixture("idm_sample.xml"));
            startImport(window);
        });
        QVERIFY(window.GetInport());
        const QString day = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        QVERIFY(ExchangeFiles::outline(m_book->store()).startsWith(QStringLiteral("IDM_%1/0{ショッピング/1{").arg(day)));
        const ScriptedUi::Call &question = m_ui.messages().constFirst();
        QCOMPARE(question.text, QStringLiteral("インポート処理を開始してもよろしいですか？"));
        QCOMPARE(question.icon, UiServices::Icon::Question);
        QCOMPARE(m_ui.messages().size(), 1);
        auto *progress = window.findChild<QProgressBar *>("prgState");
        QCOMPARE(progress->maximum(), 7);
        QCOMPARE(progress->value(), 7);
    }

    void notConfirmedOrNotXmlNameStopsSilently()
    {
        frmInportIDM window(m_book->key());
        chooseFile(window, ExchangeFiles::fixture("idm_sample.xml"));
        startImport(window, UiServices::Answer::No);
        QCOMPARE(StoredTree::dump(m_book->store()), QString());
        window.AcceptDroppedPath(QStringLiteral("x.xml"));
        pathBox(window)->setText(QStringLiteral("/tmp/export.txt"));
        startImport(window);
        QCOMPARE(m_ui.messages().size(), 2); // the two questions only
        QCOMPARE(StoredTree::dump(m_book->store()), QString());
    }

    void badFilesAreRefusedWithAMessage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not XML") << QByteArray("ID,Password\r\nfoo,bar\r\n");
        QTest::newRow("truncated") << QByteArray("<IDManager><folder n='a'><item n='b'><url>http://x/</url>");
        QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16);
        QTest::newRow("entity bomb")
            << QByteArray("<!DOCTYPE r [<!ENTITY a 'lol'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>]>"
                          "<r><item n='x'><url>&b;</url></item></r>");
        QTest::newRow("outside file")
            << QByteArray("<!DOCTYPE r [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><r><item n='a'><url>&x;</url></item></r>");
        QTest::newRow("no ID Manager data") << QByteArray("<?xml version='1.0'?><html><body/></html>");
    }

    void badFilesAreRefusedWithAMessage()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(m_book->addFolder(1, "kept") && m_book->addSite(1, "site", 1));
        const QString before = StoredTree::dump(m_book->store());
        frmInportIDM window(m_book->key());
        chooseFile(window, writeFile(QStringLiteral("bad.xml"), bytes));
        startImport(window);
        QCOMPARE(m_ui.messages().size(), 2);
        const ScriptedUi::Call &refusal = m_ui.messages().constLast();
        QCOMPARE(refusal.title, QStringLiteral("インポートできません"));
        QCOMPARE(refusal.icon, UiServices::Icon::Warning);
        QVERIFY(!refusal.text.isEmpty());
        QCOMPARE(StoredTree::dump(m_book->store()), before);
    }
};

QTEST_MAIN(TestFrmInportIDM)
#include "tst_frminportidm.moc"
