#include "app/inifile.h"
#include "shell/windows/frmOption.h"

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestFrmOption : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString settings() const { return m_dir.filePath(QStringLiteral("setting.ini")); }
    QString read(const QString &key) const { return ReadIniValue(QStringLiteral("Setting"), key, 5, settings()); }

private slots:
    void init() { QFile::remove(settings()); }

    void captions()
    {
        frmOption options(settings());
        QCOMPARE(options.windowTitle(), QStringLiteral("オプション"));
        QCOMPARE(options.findChild<QCheckBox *>("chkOption(0)")->text(),
                 QStringLiteral("『クリップボード』にデータが入った時のBeep音を消す"));
        QCOMPARE(options.findChild<QCheckBox *>("chkOption(1)")->text(),
                 QStringLiteral("お気に入りをクリックしたら、新しいウィンドウで開く"));
        QCOMPARE(options.findChild<QPushButton *>("cmdClose")->text(), QStringLiteral("閉じる"));
        QVERIFY(QFile::exists(settings()) == false); // opening writes nothing
    }

    // Ticked on load exactly when the key reads "1".
    void loadReadsTheSettings_data()
    {
        QTest::addColumn<QString>("beep");
        QTest::addColumn<QString>("newWindow");
        QTest::addColumn<bool>("beepTicked");
        QTest::addColumn<bool>("newWindowTicked");
        QTest::newRow("missing") << QString() << QString() << false << false;
        QTest::newRow("on, off") << "1" << "0" << true << false;
        QTest::newRow("off, on") << "0" << "1" << false << true;
        QTest::newRow("other values are off") << "yes" << "11" << false << false;
    }

    void loadReadsTheSettings()
    {
        QFETCH(QString, beep);
        QFETCH(QString, newWindow);
        QFETCH(bool, beepTicked);
        QFETCH(bool, newWindowTicked);
        if (!beep.isNull())
            WriteIniValue(QStringLiteral("Setting"), QStringLiteral("Beep"), beep, settings());
        if (!newWindow.isNull())
            WriteIniValue(QStringLiteral("Setting"), QStringLiteral("FayvCK"), newWindow, settings());
        frmOption options(settings());
        QCOMPARE(options.findChild<QCheckBox *>("chkOption(0)")->isChecked(), beepTicked);
        QCOMPARE(options.findChild<QCheckBox *>("chkOption(1)")->isChecked(), newWindowTicked);
    }

    // Each click writes at once, and a new window reads it back.
    void clicksWriteAtOnce()
    {
        {
            frmOption options(settings());
            options.show();
            QTest::mouseClick(options.findChild<QCheckBox *>("chkOption(0)"), Qt::LeftButton);
            QCOMPARE(read(QStringLiteral("Beep")), QStringLiteral("1"));
            QCOMPARE(read(QStringLiteral("FayvCK")), QString());
            QTest::mouseClick(options.findChild<QCheckBox *>("chkOption(1)"), Qt::LeftButton);
            QCOMPARE(read(QStringLiteral("FayvCK")), QStringLiteral("1"));
            QTest::mouseClick(options.findChild<QCheckBox *>("chkOption(0)"), Qt::LeftButton);
            QCOMPARE(read(QStringLiteral("Beep")), QStringLiteral("0"));
            QTest::mouseClick(options.findChild<QPushButton *>("cmdClose"), Qt::LeftButton);
            QVERIFY(!options.isVisible());
        }
        frmOption again(settings());
        QVERIFY(!again.findChild<QCheckBox *>("chkOption(0)")->isChecked());
        QVERIFY(again.findChild<QCheckBox *>("chkOption(1)")->isChecked());
    }
};

QTEST_MAIN(TestFrmOption)
#include "tst_frmoption.moc"
