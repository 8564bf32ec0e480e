#include "app/codepage.h"
#include "app/inifile.h"
#include "app/modDecrear.h"
#include "personal/personalformfill.h"
#include "personal/windows/personalinfogrid.h"
#include "shell/windows/webenginebrowserpage.h"
#include "support/httpserver.h"
#include "support/scriptedui.h"
#include "support/temphome.h"
#include "support/windows/scripteduiwithkeys.h"
#include "support/windows/webenginetest.h"

#include <QDir>
#include <QFile>
#include <QUrlQuery>
#include <QJsonArray>
#include <QTableWidget>
#include <QWebEngineView>
#include <memory>

namespace {
// The test's own alias table, placed in the base folder where it takes precedence over
// the shipped one.
const QStringList AliasTable{
    "name_f,sei,", "name_s,mei,", "namek_f,sei_kana,", "namek_s,mei_kana,", "zip3,zip_a,",
    "zip4,zip_b,", "ad_area,pref,area,", "by_4,b_year,", "bm_1,b_month,", "bd_1,b_day,",
    "htel_f,tel[1],", "htel_s,tel[2],", "htel_t,tel[3],", "mail_pc,mail,mail_again,hidden_mail,",
    "handlename,nick,"};

const QList<std::pair<QString, QString>> Record1{
    {"NameFK", "山田"}, {"NameSK", "太郎"}, {"NameFF", "ヤマダ"}, {"NameSF", "タロウ"},
    {"Zip3", "100"}, {"Zip4", "0005"}, {"Area", "東京都"}, {"BYear", "1980"}, {"BMonth", "12"},
    {"BDay", "5"}, {"Tel1", "03"}, {"Tel2", "1234"}, {"Tel3", "5678"}, {"PcMailA", "taro"},
    {"PcMailD", "example.jp"}, {"HName", "たろ"}};
}

class TestPersonalFormPages : public QObject
{
    Q_OBJECT

    HttpServer server;
    std::unique_ptr<TempHome> home;
    std::unique_ptr<QWebEngineView> view;
    std::unique_ptr<WebEngineBrowserPage> page;

    QString userInfo() const { return home->path() + "userinfo.ini"; }

    bool writeTable(const QStringList &lines)
    {
        QFile file(home->path() + "ita.txt");
        const QByteArray bytes = CodePage::encodeLines(lines);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    bool open(const QString &path) { return WebEngineTest::load(*view, server.url(path)); }

    // Runs the expression in the page's own world on the document of the page or of its
    // frame `frame`.
    QVariant inPage(const QString &expression, const QString &frame = QString())
    {
        const QString doc = frame.isEmpty() ? QStringLiteral("document")
                                            : QStringLiteral("frames['%1'].document").arg(frame);
        return WebEngineTest::runInMainWorld(*view, QStringLiteral("(function (doc) { return %1; })(%2)")
                                                        .arg(expression, doc));
    }

    // Names of the changes that pages of the host reported since request `from`.
    QStringList reportedChanges(const QString &host, qsizetype from)
    {
        QStringList names;
        for (const HttpServer::Request &request : server.requests().mid(from)) {
            const QUrlQuery query(QString::fromUtf8(request.query));
            if (request.path == "/seen" && query.queryItemValue("host", QUrl::FullyDecoded).startsWith(host))
                names.append(query.queryItemValue("name", QUrl::FullyDecoded));
        }
        return names;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(server.listen());
        server.addRoute("/seen", "");
        const QString cross = server.url("/personal_form.html", HttpServer::Host::Localhost).toString();
        server.addRoute("/frames", QStringLiteral(
            "<html><body><iframe name='reg' src='/personal_form.html'></iframe>"
            "<iframe name='other' src='%1'></iframe><iframe name=' ' src='/personal_form.html'></iframe>"
            "</body></html>").arg(cross).toUtf8());
    }

    void init()
    {
        home = std::make_unique<TempHome>();
        QVERIFY(writeTable(AliasTable));
        WriteIniValues("User1", Record1, userInfo());
        WriteIniValues("User2", {{"NameFK", "佐藤"}}, userInfo());
        view = std::make_unique<QWebEngineView>();
        page = std::make_unique<WebEngineBrowserPage>(view.get());
    }

    void cleanup()
    {
        page.reset();
        view.reset();
        home.reset();
    }

    // What the form holds after one filling: (what, expression, expected).
    static QList<std::tuple<QString, QString, QVariant>> registrationChecks()
    {
        QList<std::tuple<QString, QString, QVariant>> checks;
        const auto row = [&checks](const QString &what, const QString &expression, const QVariant &expected) {
            checks.append({what, expression, expected});
        };
        const auto value = [](const QString &name) {
            return QStringLiteral("doc.getElementsByName('%1')[0].value").arg(name);
        };
        const auto chosen = [](const QString &name) {
            return QStringLiteral("(function (l) { return l.options[l.selectedIndex].text; })"
                                  "(doc.getElementsByName('%1')[0])").arg(name);
        };
        row("family name", value("sei"), QVariant("山田"));
        row("given name", value("mei"), QVariant("太郎"));
        row("family kana", value("sei_kana"), QVariant("ヤマダ"));
        row("given kana", value("mei_kana"), QVariant("タロウ"));
        row("zip, first part", value("zip_a"), QVariant("100"));
        row("zip, second part", value("zip_b"), QVariant("0005"));
        row("prefecture select, not 京都府", chosen("pref"), QVariant("東京都"));
        row("birth year", chosen("b_year"), QVariant("1980"));
        row("month 12 selects 12", chosen("b_month"), QVariant("12"));
        row("day", chosen("b_day"), QVariant("5"));
        row("phone, bracketed names",
            "[1, 2, 3].map(function (n) { return doc.getElementsByName('tel[' + n + ']')[0].value; }).join('-')",
            QVariant("03-1234-5678"));
        row("e-mail", value("mail"), QVariant("taro@example.jp"));
        row("e-mail again", value("mail_again"), QVariant("taro@example.jp"));
        row("hidden input untouched", value("hidden_mail"), QVariant(""));
        row("unknown name untouched", value("company"), QVariant("keep"));
        row("text overwritten", value("nick"), QVariant("たろ"));
        row("radio group",
            "Array.prototype.map.call(doc.getElementsByName('area'), function (r) { return r.checked; }).join()",
            QVariant("false,true,false"));
        return checks;
    }

    void fillsARegistrationForm()
    {
        QVERIFY(open("/personal_form.html"));
        const PersonalFillOutcome outcome = FillPersonalForm(page.get(), userInfo());
        QVERIFY(outcome.tableRead);
        QCOMPARE(outcome.changed, 17);
        for (const auto &[what, expression, expected] : registrationChecks()) {
            const QVariant actual = inPage(expression);
            QVERIFY2(actual == expected, qPrintable(what + ": " + actual.toString()));
        }
    }

    void thePageNoticesEveryChange()
    {
        QVERIFY(open("/personal_form.html"));
        FillPersonalForm(page.get(), userInfo());
        const QStringList seen = WebEngineTest::runInMainWorld(*view, "seen").toStringList();
        QVERIFY(seen.contains("input:sei"));
        QVERIFY(seen.contains("change:sei"));
        QVERIFY(seen.contains("change:b_month"));
        QVERIFY(seen.contains("change:area"));
        QVERIFY(!seen.contains("input:company"));
        QCOMPARE(seen.size(), 2 * 17);
        // A second filling finds everything in place and tells the page nothing.
        QCOMPARE(FillPersonalForm(page.get(), userInfo()).changed, 0);
        QCOMPARE(WebEngineTest::runInMainWorld(*view, "seen.length"), QVariant(2 * 17));
    }

    void fillsASameSiteFrameOnly()
    {
        QVERIFY(open("/frames"));
        QTRY_COMPARE_WITH_TIMEOUT(inPage("doc.readyState", "reg"), QVariant("complete"), 10000);
        const qsizetype from = server.requests().size();
        QCOMPARE(FillPersonalForm(page.get(), userInfo()).changed, 17);
        QCOMPARE(inPage("doc.getElementsByName('sei')[0].value", "reg"), QVariant("山田"));
        QCOMPARE(inPage("doc.getElementsByName('b_month')[0].value", "reg"), QVariant("12"));
        // The frame named blank and the other site's frame are left alone.
        QCOMPARE(inPage("doc.getElementsByName('sei')[0].value", " "), QVariant(""));
        QTRY_COMPARE_WITH_TIMEOUT(reportedChanges("127.0.0.1", from).count("sei"), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(reportedChanges("127.0.0.1", from).size(), 17, 10000);
        QVERIFY(reportedChanges("localhost", from).isEmpty());
    }

    void scriptValidatedFormAcceptsTheValues()
    {
        QVERIFY(open("/personal_validated.html"));
        QCOMPARE(inPage("doc.getElementById('send').disabled"), QVariant(true));
        FillPersonalForm(page.get(), userInfo());
        QCOMPARE(inPage("doc.getElementById('send').disabled"), QVariant(false));
        QCOMPARE(WebEngineTest::runInMainWorld(*view, "model.mail"), QVariant("taro@example.jp"));
        QCOMPARE(WebEngineTest::runInMainWorld(*view, "model.b_month"), QVariant("12"));
    }

    void withoutTableFillsNothing_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("empty file") << false;
        QTest::newRow("unreadable: a folder of that name") << true;
    }

    void withoutTableFillsNothing()
    {
        QFETCH(bool, folder);
        const QString own = home->path() + "ita.txt";
        QVERIFY(writeTable({}));
        if (folder) {
            QVERIFY(QFile::remove(own));
            QVERIFY(QDir().mkdir(own));
        }
        QVERIFY(open("/personal_form.html"));
        const PersonalFillOutcome outcome = FillPersonalForm(page.get(), userInfo());
        QVERIFY(!outcome.tableRead);
        QCOMPARE(outcome.changed, 0);
        QCOMPARE(inPage("doc.getElementsByName('sei')[0].value"), QVariant(""));
        QCOMPARE(inPage("doc.getElementsByName('nick')[0].value"), QVariant("old text"));
    }

    void toolbarCommandFillsWithTheUsersRecord()
    {
        const QString previous = Session::current().userId;
        Session::current().userId = QStringLiteral("tester");
        QVERIFY(QDir().mkpath(UserPaths::userFolder("tester")));
        WriteIniValues("User1", {{"NameFK", "鈴木"}}, UserPaths::userInfo("tester"));
        QVERIFY(open("/personal_form.html"));
        QCOMPARE(FillPersonalFormOfUser(page.get()), QString());
        QCOMPARE(inPage("doc.getElementsByName('sei')[0].value"), QVariant("鈴木"));
        QVERIFY(writeTable({}));
        const QString status = FillPersonalFormOfUser(page.get());
        QCOMPARE(FillPersonalFormOfUser(nullptr), QString());
        Session::current().userId = previous;
        QCOMPARE(status, QStringLiteral("項目名の対応表（ita.txt）が見つからないか空のため、個人情報を自動入力できませんでした。"));
    }

    void gridPastesIntoTheFocusedInput()
    {
        ScriptedUiWithKeys keys;
        ScopedUi installed(keys);
        QVERIFY(WebEngineTest::showActive(*view));
        QVERIFY(open("/personal_form.html"));
        QCOMPARE(page->runScript("document.getElementsByName('sei')[0].focus(); document.activeElement.name"),
                 QJsonValue("sei"));
        PersonalInfoGrid::Hooks hooks;
        hooks.page = [this]() -> BrowserPage * { return page.get(); };
        PersonalInfoGrid grid(userInfo(), hooks);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The grid is another window here; the page's window takes the focus back.
        auto *table = grid.findChild<QTableWidget *>("msgUserInfo");
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(4, 0)).center());
        const QString state = QStringLiteral("[document.getElementsByName('sei')[0].value, document.activeElement.name]");
        QTRY_COMPARE_WITH_TIMEOUT(page->runScript(state), QJsonValue(QJsonArray{"山田　太郎", "mei"}), 10000);
        QCOMPARE(keys.beeps, 1);
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestPersonalFormPages)

#include "tst_personalformpages.moc"
