#include "app/codepage.h"
#include "shell/windows/frmEditURLHistory.h"
#include "support/scriptedui.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestFrmEditURLHistory : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ScriptedUi m_ui;

    QString path() const { return m_dir.filePath(QStringLiteral("urlhistory.txt")); }

    void writeFile(const QByteArray &bytes)
    {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray fileBytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        QFile::remove(path());
        m_ui.beeps = 0;
    }

    void opensShowingTheFileLines()
    {
        writeFile(CodePage::fromUnicode(QStringLiteral("\r\nhttp://a/\r\nhttp://日本/\r\n")));
        frmEditURLHistory editor(path());
        QCOMPARE(editor.windowTitle(), QStringLiteral("アドレスバーの履歴編集"));
        QCOMPARE(editor.findChild<QPlainTextEdit *>("txtURLList")->toPlainText(),
                 QStringLiteral("\nhttp://a/\nhttp://日本/"));
    }

    void savesAsTypedAndReloads()
    {
        ScopedUi scoped(m_ui);
        frmEditURLHistory editor(path());
        auto *text = editor.findChild<QPlainTextEdit *>("txtURLList");
        QVERIFY(text->toPlainText().isEmpty()); // no file yet
        text->setPlainText(QStringLiteral("http://b/\n  \nhttp://c/"));
        QTest::mouseClick(editor.findChild<QPushButton *>("cmdSave"), Qt::LeftButton);
        QCOMPARE(fileBytes(), QByteArray("http://b/\r\n  \r\nhttp://c/\r\n"));
        QCOMPARE(m_ui.beeps, 1);

        text->setPlainText(QStringLiteral("not saved"));
        QTest::mouseClick(editor.findChild<QPushButton *>("cmdReload"), Qt::LeftButton);
        QCOMPARE(text->toPlainText(), QStringLiteral("http://b/\n  \nhttp://c/"));
    }

    void textBoxFollowsTheWindowSize()
    {
        frmEditURLHistory editor(path());
        editor.show();
        editor.resize(600, 500);
        auto *text = editor.findChild<QPlainTextEdit *>("txtURLList");
        const QPoint at = text->pos();
        QTRY_COMPARE(text->size(), QSize(600 - 2 * at.x(), 500 - at.y() - at.x()));
        editor.resize(300, 200);
        QTRY_COMPARE(text->size(), QSize(300 - 2 * at.x(), 200 - at.y() - at.x()));
        QCOMPARE(text->pos(), at);
    }

    void closeButtonClosesTheEditor()
    {
        frmEditURLHistory editor(path());
        editor.show();
        QTest::mouseClick(editor.findChild<QPushButton *>("cmdClose"), Qt::LeftButton);
        QVERIFY(!editor.isVisible());
    }
};

QTEST_MAIN(TestFrmEditURLHistory)
#include "tst_frmediturlhistory.moc"
