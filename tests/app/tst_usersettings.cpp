#include "app/codepage.h"
#include "app/inifile.h"
#include "app/modDecrear.h"
#include "app/userdata.h"
#include "app/usersettings.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestUserSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString &name = QStringLiteral("setting.ini")) const { return m_dir.filePath(name); }

    void writeRaw(const QByteArray &bytes, const QString &file)
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

private slots:
    void cleanup() { Session::current() = Session(); }

    // Values as the program and hand edits leave them in the file.
    void readsTypedValues()
    {
        writeRaw("[FormSize]\r\nLAWidth = 4000\r\nBAHeight=\r\nmeW=abc\r\nLeftArea = 1 \r\n"
                 "RightArea=2\r\nBottomArea=yes\r\nTextSize= 3\r\n"
                 "[LeftArea]\r\nStste=4\r\n[counter]\r\nrefreshdb=123456\r\n"
                 "[Setting]\r\ntoolbar=1,2,99,3\r\nFayvCK=0\r\n",
                 path());
        const UserSettings settings(path());
        QCOMPARE(settings.number(Settings::LeftAreaWidth), 4000);
        // Blank and non-numbers give the reader's default, not the initial value.
        QCOMPARE(settings.number(Settings::BottomAreaHeight), 2535);
        QCOMPARE(settings.number(Settings::MainWidth), 10965);
        QCOMPARE(settings.number(Settings::MainHeight), 8835);
        QCOMPARE(settings.number(Settings::RightAreaWidth), 2460);
        QCOMPARE(settings.number(Settings::LayoutType), -1);
        QCOMPARE(settings.number(Settings::MainHeight, 100), 100);
        QCOMPARE(settings.numberIfSet(Settings::MainWidth), std::nullopt);
        QCOMPARE(settings.numberIfSet(Settings::LeftAreaWidth), std::optional<int>(4000));
        QCOMPARE(settings.number(Settings::LeftPanel), 4);
        // Read size 5 keeps four bytes.
        QCOMPARE(settings.number(Settings::LoginCounter), 1234);
        QCOMPARE(settings.text(Settings::Toolbar), QStringLiteral("1,2,99,3"));
        QCOMPARE(settings.text(Settings::TextSizeEntry), QStringLiteral("3"));

        QVERIFY(settings.flag(Settings::LeftArea));
        QVERIFY(!settings.flag(Settings::RightArea));
        QVERIFY(!settings.flag(Settings::BottomArea));
        QVERIFY(!settings.flag(Settings::CenterAreaTab));
        QVERIFY(!settings.flag(Settings::SiteClickNewWindow));
    }

    // The names in the catalogue are the names a new account's file holds.
    void readsNewAccountFile()
    {
        writeRaw(CodePage::encodeLines(InitialSettingsLines()), path());
        const UserSettings settings(path());
        QVERIFY(settings.flag(Settings::LeftArea));
        QVERIFY(settings.flag(Settings::BottomArea));
        QVERIFY(settings.flag(Settings::RightArea));
        QVERIFY(settings.flag(Settings::CenterAreaTab));
        QCOMPARE(settings.number(Settings::LeftAreaWidth), 2760);
        QCOMPARE(settings.number(Settings::BottomAreaHeight), 1605);
        QCOMPARE(settings.number(Settings::RightAreaWidth), 2460);
        QCOMPARE(settings.number(Settings::MainWindowState), 2);
        QCOMPARE(settings.number(Settings::LeftPanel), 2);
        QVERIFY(settings.flag(Settings::SimpleOnTop));
        QVERIFY(!settings.flag(Settings::SimpleShrunk));
        QCOMPARE(settings.number(Settings::SimpleWindowState), 0);
        QCOMPARE(settings.number(Settings::SimpleWidth), 4065);
        QCOMPARE(settings.number(Settings::SimpleHeight), 7950);
        QCOMPARE(settings.number(Settings::SimpleLeft), 735);
        QCOMPARE(settings.number(Settings::SimpleTop), 780);
        QCOMPARE(settings.text(Settings::SimplePanels), QStringLiteral("2"));
        QCOMPARE(settings.text(Settings::Toolbar), QString());
    }

    void writesAndAnnouncesEachChange()
    {
        UserSettings settings(path(QStringLiteral("written.ini")));
        QSignalSpy changed(&settings, &UserSettings::changed);

        settings.setFlag(Settings::RightArea, false);
        settings.setFlag(Settings::NoCopyBeep, true);
        settings.setNumber(Settings::MainWidth, 12000);
        settings.setText(Settings::LeftPanel, QStringLiteral("3"));

        const QString file = settings.path();
        QCOMPARE(ReadIniValue("FormSize", "RightArea", 5, file), QStringLiteral("0"));
        QCOMPARE(ReadIniValue("Setting", "Beep", 5, file), QStringLiteral("1"));
        QCOMPARE(ReadIniValue("FormSize", "meW", 10, file), QStringLiteral("12000"));
        QCOMPARE(ReadIniValue("LeftArea", "Stste", 5, file), QStringLiteral("3"));

        QCOMPARE(changed.count(), 4);
        QCOMPARE(changed.at(0), (QVariantList{QStringLiteral("FormSize"), QStringLiteral("RightArea")}));
        QCOMPARE(changed.at(3), (QVariantList{QStringLiteral("LeftArea"), QStringLiteral("Stste")}));
        QVERIFY(IsSetting(Settings::RightArea, QStringLiteral("formsize"), QStringLiteral("rightarea")));
        QVERIFY(!IsSetting(Settings::RightArea, QStringLiteral("FormSize"), QStringLiteral("RAWidth")));
        // The simple window's size is a key of its own section.
        QVERIFY(!IsSetting(Settings::SimpleWidth, QStringLiteral("FormSize"), QStringLiteral("meW")));
    }

    void currentFollowsTheSession()
    {
        writeRaw("[FormSize]\r\nLAWidth=1000\r\n", path(QStringLiteral("a.ini")));
        writeRaw("[FormSize]\r\nLAWidth=2000\r\n", path(QStringLiteral("b.ini")));
        UserSettings &settings = UserSettings::current();
        QCOMPARE(settings.number(Settings::LeftAreaWidth), 2760); // nobody logged in

        Session::current().settingsPath = path(QStringLiteral("a.ini"));
        QCOMPARE(settings.number(Settings::LeftAreaWidth), 1000);
        Session::current().settingsPath = path(QStringLiteral("b.ini"));
        QCOMPARE(settings.number(Settings::LeftAreaWidth), 2000);
        settings.setNumber(Settings::LeftAreaWidth, 3000);
        QCOMPARE(ReadIniValue("FormSize", "LAWidth", 10, path(QStringLiteral("b.ini"))), QStringLiteral("3000"));
        QCOMPARE(ReadIniValue("FormSize", "LAWidth", 10, path(QStringLiteral("a.ini"))), QStringLiteral("1000"));
    }
};

QTEST_GUILESS_MAIN(TestUserSettings)
#include "tst_usersettings.moc"
