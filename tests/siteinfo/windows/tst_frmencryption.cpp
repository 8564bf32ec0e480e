#include "siteinfo/windows/frmEncryption.h"
#include "support/scriptedui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

class TestFrmEncryption : public QObject
{
    Q_OBJECT

    ScriptedUi m_ui;
    std::unique_ptr<ScopedUi> m_scoped;

    static bool isProposal(const QString &text)
    {
        return QRegularExpression(QStringLiteral("^[a-z][a-z0-9]{7}$")).match(text).hasMatch();
    }

private slots:
    void init()
    {
        m_ui = ScriptedUi();
        m_scoped = std::make_unique<ScopedUi>(m_ui);
    }

    void cleanup() { m_scoped.reset(); }

    void opensWithCaptionsAndAProposal()
    {
        frmEncryption dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ランダム文字列の作成"));
        QCOMPARE(dialog.findChild<QLabel *>("lblFree(5)")->text(),
                 QStringLiteral("ユーザーIDやパスワードの文字を自動で作成します"));
        QCOMPARE(dialog.findChild<QPushButton *>("cmdAutoPass")->text(), QStringLiteral("ランダム文字自動生成"));
        QCOMPARE(dialog.findChild<QPushButton *>("Command2")->text(), QStringLiteral("クリップボードにコピー"));
        QCOMPARE(dialog.findChild<QPushButton *>("Command1")->text(), QStringLiteral("閉じる"));
        auto *box = dialog.findChild<QLineEdit *>("txtAutoPass");
        QVERIFY(isProposal(box->text()));
        QVERIFY(!box->isReadOnly());
        QCOMPARE(box->alignment(), Qt::AlignCenter);
        QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    void generateButtonReplacesTheProposal()
    {
        frmEncryption dialog;
        auto *box = dialog.findChild<QLineEdit *>("txtAutoPass");
        box->setText(QStringLiteral("typed"));
        QTest::mouseClick(dialog.findChild<QPushButton *>("cmdAutoPass"), Qt::LeftButton);
        QVERIFY(isProposal(box->text()));
    }

    void copyTakesTheEditedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("edited") << QStringLiteral("abc12345!");
        QTest::newRow("empty") << QString();
    }

    void copyTakesTheEditedText()
    {
        QFETCH(QString, text);
        m_ui.clipboard = QStringLiteral("old");
        frmEncryption dialog;
        dialog.findChild<QLineEdit *>("txtAutoPass")->setText(text);
        QTest::mouseClick(dialog.findChild<QPushButton *>("Command2"), Qt::LeftButton);
        QCOMPARE(m_ui.clipboard, text);
        QCOMPARE(m_ui.callsOf(ScriptedUi::Kind::ClearClipboard).size(), 1);
        QCOMPARE(m_ui.beeps, 0);
    }

    void closeButtonCloses()
    {
        frmEncryption dialog;
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>("Command1"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestFrmEncryption)
#include "tst_frmencryption.moc"
