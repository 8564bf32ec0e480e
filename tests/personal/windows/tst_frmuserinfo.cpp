#include "app/codepage.h"
#include "app/inifile.h"
#include "personal/windows/frmUserInfo.h"
#include "support/scriptedui.h"

#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
const QStringList TextKeys{
    "NameFK", "NameSK", "NameFF", "NameSF", "HName", "PcMailA", "PcMailD", "HPMailA", "HPMailD",
    "Kinmusaki", "Zip3", "Zip4", "Address1", "Address2", "Address3", "Tel1", "Tel2", "Tel3",
    "Fax1", "Fax2", "Fax3", "HP1", "HP2", "HP3",
    "Bank1Name", "Bank1Shiten", "Bank1Kouza", "Bank1Meigi", "Bank2Name", "Bank2Shiten", "Bank2Kouza",
    "Bank2Meigi", "Bank3Name", "Bank3Shiten", "Bank3Kouza", "Bank3Meigi"};

QString defaultYear()
{
    return QString::number(QDate::currentDate().year() - 24);
}
}

class TestFrmUserInfo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ScriptedUi m_ui;
    std::unique_ptr<ScopedUi> m_scoped;
    std::unique_ptr<frmUserInfo> m_window;

    QString path() const { return m_dir.filePath("userinfo.ini"); }
    QString stored(const QString &section, const QString &key, int size = 5120) const
    {
        return ReadIniValue(section, key, size, path());
    }

    template <typename T = QWidget>
    T *control(const QString &name) const
    {
        T *found = m_window->findChild<T *>(name);
        if (!found)
            qWarning() << "no control" << name;
        return found;
    }
    QLineEdit *box(const QString &key) const { return control<QLineEdit>("txti" + key); }
    QComboBox *list(const QString &name) const { return control<QComboBox>(name); }
    QRadioButton *sex(int index) const { return control<QRadioButton>(QStringLiteral("optSex(%1)").arg(index)); }

    void open()
    {
        m_window = std::make_unique<frmUserInfo>(path());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void click(const QString &name)
    {
        auto *button = control<QAbstractButton>(name);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void selectRecord(int index) { click(QStringLiteral("optUserInfo(%1)").arg(index)); }

private slots:
    void init()
    {
        QFile::remove(path());
        m_ui.calls.clear();
        m_ui.beeps = 0;
        m_scoped = std::make_unique<ScopedUi>(m_ui);
    }

    void cleanup()
    {
        m_window.reset();
        m_scoped.reset();
    }

    void showsItsControls()
    {
        open();
        QCOMPARE(m_window->windowTitle(), QStringLiteral("ユーザー情報登録"));
        QVERIFY(!(m_window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        for (const QString &key : TextKeys)
            QVERIFY2(box(key), qPrintable(key));
        QStringList captions;
        for (const QGroupBox *frame : m_window->findChildren<QGroupBox *>())
            captions.append(frame->title());
        captions.sort();
        QCOMPARE(captions, QStringList({"住所情報", "基本情報", "振込先口座　１", "振込先口座　２", "振込先口座　３"}));
        QCOMPARE(control<QPushButton>("optUserInfo(0)")->text(), QStringLiteral("ユーザー情報１"));
        QVERIFY(control<QPushButton>("optUserInfo(0)")->isChecked());
        QCOMPARE(control<QPushButton>("optUserInfo(2)")->text(), QStringLiteral("ユーザー情報３"));
        QCOMPARE(control<QPushButton>("cmdRegist")->text(), QStringLiteral("登録"));
        QCOMPARE(control<QPushButton>("cmdClose")->text(), QStringLiteral("閉じる"));
        QCOMPARE(sex(0)->text(), QStringLiteral("男性"));
        QCOMPARE(sex(1)->text(), QStringLiteral("女性"));
    }

    void startsWithTheDefaults()
    {
        open();
        QVERIFY(list("cboiBYear")->currentText().startsWith(defaultYear()));
        QCOMPARE(list("cboiBYear")->itemText(0), QStringLiteral("1926年(昭和1年)"));
        QCOMPARE(list("cboiBMonth")->currentText(), QStringLiteral("1月"));
        QCOMPARE(list("cboiBDay")->currentText(), QStringLiteral("1日"));
        QCOMPARE(list("cboiBDay")->count(), 31);
        QCOMPARE(list("cboiArea")->currentText(), QStringLiteral("北海道"));
        QCOMPARE(list("cboiArea")->count(), 47);
        QVERIFY(!sex(0)->isChecked());
        QVERIFY(!sex(1)->isChecked());
        for (const QString &key : TextKeys)
            QVERIFY(box(key)->text().isEmpty());
    }

    void storesTheShownRecord()
    {
        WriteIniValues("User1", {{"NameFK", "残す"}}, path());
        open();
        selectRecord(1);
        box("NameFK")->setText("  山田  ");
        box("Bank3Meigi")->setText("ヤマダ");
        list("cboiBYear")->setCurrentIndex(list("cboiBYear")->findText("1980", Qt::MatchStartsWith));
        list("cboiBMonth")->setCurrentIndex(11);
        list("cboiBDay")->setCurrentIndex(24);
        list("cboiArea")->setCurrentText("沖縄県");
        click("optSex(0)");
        click("cmdRegist");

        QCOMPARE(m_window->result(), int(QDialog::Accepted));
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_ui.beeps, 1);
        QCOMPARE(stored("User2", "NameFK"), QStringLiteral("山田"));
        QCOMPARE(stored("User2", "Bank3Meigi"), QStringLiteral("ヤマダ"));
        QCOMPARE(stored("User2", "BYear"), QStringLiteral("1980"));
        QCOMPARE(stored("User2", "BMonth"), QStringLiteral("12"));
        QCOMPARE(stored("User2", "BDay"), QStringLiteral("25"));
        QCOMPARE(stored("User2", "Area"), QStringLiteral("沖縄県"));
        QCOMPARE(stored("User2", "Sex"), QStringLiteral("男"));
        QCOMPARE(stored("User1", "NameFK"), QStringLiteral("残す"));
        // Every key exists after the first save, empty ones too.
        QFile raw(path());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QString text = CodePage::toUnicode(raw.readAll());
        for (const QString &key : TextKeys)
            QVERIFY2(text.contains("\r\n" + key + "="), qPrintable(key));
    }

    void noSexChosenStoresFemale()
    {
        open();
        click("cmdRegist");
        QCOMPARE(stored("User1", "Sex"), QStringLiteral("女"));
    }

    void storesThirtyFirstFebruary()
    {
        open();
        list("cboiBMonth")->setCurrentIndex(1);
        list("cboiBDay")->setCurrentIndex(30);
        click("cmdRegist");
        QCOMPARE(stored("User1", "BMonth"), QStringLiteral("2"));
        QCOMPARE(stored("User1", "BDay"), QStringLiteral("31"));
        open();
        QCOMPARE(list("cboiBMonth")->currentText(), QStringLiteral("2月"));
        QCOMPARE(list("cboiBDay")->currentText(), QStringLiteral("31日"));
    }

    void longTextIsStoredWholeAndReadBackCut()
    {
        const QString fifty(50, QChar(0x6F22)); // 漢, two bytes each: 100 bytes
        open();
        box("Address1")->setText(fifty);
        click("cmdRegist");
        QCOMPARE(stored("User1", "Address1"), fifty);
        open();
        QCOMPARE(box("Address1")->text(), fifty.left(49));
    }

    void switchingRecordsKeepsThePrefecture()
    {
        WriteIniValues("User1", {{"Area", "東京都"}}, path());
        WriteIniValues("User2", {{"NameFK", "二人目"}}, path());
        open();
        QCOMPARE(list("cboiArea")->currentText(), QStringLiteral("東京都"));
        selectRecord(1);
        QCOMPARE(box("NameFK")->text(), QStringLiteral("二人目"));
        QCOMPARE(list("cboiArea")->currentText(), QStringLiteral("東京都"));
        click("cmdRegist");
        QCOMPARE(stored("User2", "Area"), QStringLiteral("東京都"));
    }

    void switchingDropsUnsavedEdits()
    {
        WriteIniValues("User1", {{"NameFK", "一人目"}, {"Sex", "男"}}, path());
        open();
        QVERIFY(sex(0)->isChecked());
        box("NameFK")->setText("変更");
        selectRecord(2);
        QCOMPARE(box("NameFK")->text(), QString());
        QVERIFY(!sex(0)->isChecked());
        QVERIFY(!sex(1)->isChecked());
        selectRecord(0);
        QCOMPARE(box("NameFK")->text(), QStringLiteral("一人目"));
        QCOMPARE(stored("User1", "NameFK"), QStringLiteral("一人目"));
    }

    void closeStoresNothing()
    {
        open();
        box("NameFK")->setText("山田");
        click("cmdClose");
        QCOMPARE(m_window->result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(path()));
        QCOMPARE(m_ui.beeps, 0);
    }

    void loadsTheDate_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("shownYear");
        QTest::addColumn<QString>("shownMonth");
        QTest::addColumn<QString>("shownDay");
        QTest::newRow("stored date") << "1975" << "3" << "4" << "1975" << "3月" << "4日";
        QTest::newRow("year before the list stays as it was") << "1900" << "3" << "4" << "1990" << "3月" << "4日";
        QTest::newRow("year after the list stays as it was") << "2999" << "3" << "4" << "1990" << "3月" << "4日";
        QTest::newRow("month 13 resets the date") << "1975" << "13" << "4" << defaultYear() << "1月" << "1日";
        QTest::newRow("missing day resets the date") << "1975" << "3" << "" << defaultYear() << "1月" << "1日";
    }

    void loadsTheDate()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, shownYear);
        QFETCH(QString, shownMonth);
        QFETCH(QString, shownDay);
        WriteIniValues("User1", {{"BYear", "1990"}, {"BMonth", "6"}, {"BDay", "7"}}, path());
        WriteIniValues("User2", {{"BYear", year}, {"BMonth", month}, {"BDay", day}}, path());
        open();
        QVERIFY(list("cboiBYear")->currentText().startsWith("1990"));
        selectRecord(1);
        QVERIFY2(list("cboiBYear")->currentText().startsWith(shownYear), qPrintable(list("cboiBYear")->currentText()));
        QCOMPARE(list("cboiBMonth")->currentText(), shownMonth);
        QCOMPARE(list("cboiBDay")->currentText(), shownDay);
    }

    void loadsTheSex_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("male");
        QTest::addColumn<bool>("female");
        QTest::newRow("male") << "男" << true << false;
        QTest::newRow("female") << "女" << false << true;
        QTest::newRow("anything else") << "男性" << false << false;
    }

    void loadsTheSex()
    {
        QFETCH(QString, stored);
        QFETCH(bool, male);
        QFETCH(bool, female);
        WriteIniValues("User1", {{"Sex", "女"}}, path());
        WriteIniValues("User2", {{"Sex", stored}}, path());
        open();
        selectRecord(1);
        QCOMPARE(sex(0)->isChecked(), male);
        QCOMPARE(sex(1)->isChecked(), female);
    }

    void showsTheAgeOfTheChosenDate()
    {
        open();
        const QDate today = QDate::currentDate();
        list("cboiBYear")->setCurrentIndex(list("cboiBYear")->findText("1980", Qt::MatchStartsWith));
        list("cboiBMonth")->setCurrentIndex(0);
        list("cboiBDay")->setCurrentIndex(0);
        QCOMPARE(control<QLabel>("lblAge")->text(), QStringLiteral("現在：%1歳").arg(today.year() - 1980));
        list("cboiBMonth")->setCurrentIndex(11);
        list("cboiBDay")->setCurrentIndex(30);
        const int passed = today.month() == 12 && today.day() == 31 ? 0 : 1;
        QCOMPARE(control<QLabel>("lblAge")->text(), QStringLiteral("現在：%1歳").arg(today.year() - 1980 - passed));
    }
};

QTEST_MAIN(TestFrmUserInfo)
#include "tst_frmuserinfo.moc"
