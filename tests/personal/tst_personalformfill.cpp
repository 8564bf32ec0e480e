#include "personal/personalformfill.h"
#include "support/scriptedbrowserpage.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {
using Kind = PersonalFillAction::Kind;
const QString Top = QString::fromLatin1(TopDocumentFrameName);

const QStringList Table{
    "name_f,name01,customer[name1],",
    "bm_1,month,",
    "ad_area,pref,",
    "mail_pc,email,check,",
    "bd_1,day,",
    "zip8,zip,",
    "handlename,nick,",
};

const QHash<QString, QString> Values{
    {"name_f", "山田"}, {"bm_1", "12"}, {"ad_area", "東京都"}, {"mail_pc", "a@b.jp"},
    {"bd_1", "5"}, {"zip8", ""}, {"handlename", "たろ"}};

QString valueOf(const QString &name)
{
    return Values.value(name);
}

QJsonObject input(const QString &name, const QString &type, const QJsonArray &group = {})
{
    return {{"name", name}, {"first", QJsonObject{{"type", type}}}, {"group", group}};
}

QJsonObject unfound(const QString &name)
{
    return {{"name", name}, {"first", QJsonValue::Null}, {"group", QJsonArray()}};
}

QJsonObject list(const QString &name, const QJsonArray &options, const QString &firstType = "select-one")
{
    return {{"name", name}, {"first", QJsonObject{{"type", firstType}}}, {"options", options}};
}

FrameDocument document(const QJsonArray &inputs, const QJsonArray &selects = {}, const QString &frame = Top)
{
    return {frame, QJsonObject{{"inputs", inputs}, {"selects", selects}}};
}

PersonalFillAction setValue(const QString &name, const QString &value, const QString &frame = Top)
{
    return {Kind::SetValue, frame, name, 0, -1, value};
}

PersonalFillAction check(const QString &name, int index)
{
    return {Kind::Check, Top, name, index, -1, {}};
}

PersonalFillAction select(const QString &name, int index, int option)
{
    return {Kind::Select, Top, name, index, option, {}};
}

QJsonArray months()
{
    QJsonArray options{""};
    for (int month = 1; month <= 12; ++month)
        options.append(QString::number(month));
    return options;
}
}

using Actions = QList<PersonalFillAction>;
Q_DECLARE_METATYPE(Actions)
Q_DECLARE_METATYPE(QList<FrameDocument>)

namespace QTest {
template <>
char *toString(const PersonalFillAction &action)
{
    return QTest::toString(QStringLiteral("%1 %2 %3 %4 %5 %6")
                               .arg(int(action.kind))
                               .arg(action.frame, action.name)
                               .arg(action.index)
                               .arg(action.option)
                               .arg(action.value));
}
}

class TestPersonalFormFill : public QObject
{
    Q_OBJECT

private slots:
    void bestMatch_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("index");
        const QStringList ascending{"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};
        QStringList descending = ascending.mid(1);
        std::reverse(descending.begin(), descending.end());
        QTest::newRow("12 in an ascending month list") << ascending << "12" << 12;
        QTest::newRow("1 in an ascending month list") << ascending << "1" << 1;
        QTest::newRow("12 in a descending month list") << descending << "12" << 0;
        QTest::newRow("10 in a descending month list") << descending << "10" << 2;
        QTest::newRow("empty last option never wins") << QStringList{"1", "2", ""} << "2" << 1;
        QTest::newRow("blank option never wins") << QStringList{"1", "  "} << "1" << 0;
        QTest::newRow("placeholder does not occur") << QStringList{"選択してください", "東京都"} << "東京都" << 1;
        QTest::newRow("short names: earliest in the value")
            << QStringList{"東京", "京都"} << "東京都" << 0;
        QTest::newRow("equal texts: the last") << QStringList{"A", "A"} << "A" << 1;
        QTest::newRow("brackets as text") << QStringList{"[1]", "1"} << "x[1]" << 0;
        QTest::newRow("nothing occurs") << QStringList{"1", "2"} << "3" << -1;
        QTest::newRow("no texts") << QStringList{} << "3" << -1;
    }

    void bestMatch()
    {
        QFETCH(QStringList, texts);
        QFETCH(QString, value);
        QFETCH(int, index);
        QCOMPARE(BestMatchIndex(texts, value), index);
    }

    void decides_data()
    {
        QTest::addColumn<QList<FrameDocument>>("documents");
        QTest::addColumn<Actions>("actions");
        QTest::newRow("text input")
            << QList<FrameDocument>{document({input("name01", "text")})} << Actions{setValue("name01", "山田")};
        QTest::newRow("bracketed name")
            << QList<FrameDocument>{document({input("customer[name1]", "text")})}
            << Actions{setValue("customer[name1]", "山田")};
        QTest::newRow("hidden first element skipped")
            << QList<FrameDocument>{document({input("name01", "hidden")})} << Actions{};
        QTest::newRow("name not found by look-up skipped")
            << QList<FrameDocument>{document({unfound("name01")})} << Actions{};
        QTest::newRow("blank name skipped")
            << QList<FrameDocument>{document({input("  ", "text")})} << Actions{};
        QTest::newRow("unknown name left alone")
            << QList<FrameDocument>{document({input("company", "text")})} << Actions{};
        QTest::newRow("empty value left alone")
            << QList<FrameDocument>{document({input("zip", "text")})} << Actions{};
        QTest::newRow("check box gets the value")
            << QList<FrameDocument>{document({input("check", "checkbox")})} << Actions{setValue("check", "a@b.jp")};
        QTest::newRow("radio group: best matching button")
            << QList<FrameDocument>{document({input("month", "radio", {"", "1", "2", "12"}),
                                              input("month", "radio", {"", "1", "2", "12"})})}
            << Actions{check("month", 3)};
        QTest::newRow("radio group without a match")
            << QList<FrameDocument>{document({input("day", "radio", {"1", "2"})})} << Actions{};
        QTest::newRow("two inputs of one name filled once")
            << QList<FrameDocument>{document({input("email", "email"), input("email", "email")})}
            << Actions{setValue("email", "a@b.jp")};
        QTest::newRow("inputs, then lists")
            << QList<FrameDocument>{document({input("nick", "text")},
                                             {list("other", {"x"}), list("month", months()),
                                              list("pref", {"選択してください", "北海道", "東京都"})})}
            << Actions{setValue("nick", "たろ"), select("month", 1, 12), select("pref", 2, 2)};
        QTest::newRow("list whose name finds a hidden input first")
            << QList<FrameDocument>{document({}, {list("pref", {"東京都"}, "hidden")})} << Actions{};
        QTest::newRow("list without a matching option")
            << QList<FrameDocument>{document({}, {list("day", {"--", "10", "20"})})} << Actions{};
        QTest::newRow("documents in order, each with its frame")
            << QList<FrameDocument>{document({input("name01", "text")}, {}, "inner"),
                                    document({input("name01", "text")})}
            << Actions{setValue("name01", "山田", "inner"), setValue("name01", "山田")};
    }

    void decides()
    {
        QFETCH(QList<FrameDocument>, documents);
        QFETCH(Actions, actions);
        QCOMPARE(DecidePersonalFill(documents, Table, valueOf), actions);
    }

    void framesWithBlankNamesLeftOut()
    {
        const QJsonObject content{{"inputs", QJsonArray()}, {"selects", QJsonArray()}};
        const QString site = QStringLiteral("http://site.test/");
        const QJsonObject snapshot{
            {"url", site + "form.html"},
            {"frameCount", 3},
            {"iframes", QJsonArray{QJsonObject{{"name", " "}, {"address", site + "a"}, {"content", content}},
                                   QJsonObject{{"name", "named"}, {"address", site + "b"}, {"content", content}}}},
            {"frames", QJsonArray{QJsonObject{{"name", "  "}, {"address", site + "c"}, {"content", content}}}},
            {"top", content}};
        QStringList names;
        for (const FrameDocument &document : PersonalFormDocuments(snapshot))
            names.append(document.frameName);
        QCOMPARE(names, QStringList({"named", Top}));
    }

    void withoutTableNothingRuns()
    {
        ScriptedBrowserPage page;
        const PersonalFillOutcome outcome = FillPersonalForm(&page, QStringList(), Values);
        QVERIFY(!outcome.tableRead);
        QCOMPARE(outcome.changed, 0);
        QVERIFY(page.scripts.isEmpty());
        QVERIFY(!PersonalFillStatusText(outcome).isEmpty());
        QVERIFY(PersonalFillStatusText(outcome).contains(QStringLiteral("ita.txt")));
    }

    void snapshotThenOneApplyScript()
    {
        ScriptedBrowserPage page;
        page.answer = [](const QString &script) -> QJsonValue {
            if (script.contains(QStringLiteral("getElementsByTagName('input')")))
                return QJsonObject{{"url", "http://site.test/"},
                                   {"frameCount", 0},
                                   {"iframes", QJsonArray()},
                                   {"frames", QJsonArray()},
                                   {"top", QJsonObject{{"inputs", QJsonArray{input("name01", "text")}},
                                                       {"selects", QJsonArray()}}}};
            return 1;
        };
        const PersonalFillOutcome outcome = FillPersonalForm(&page, Table, Values);
        QVERIFY(outcome.tableRead);
        QCOMPARE(outcome.changed, 1);
        QCOMPARE(page.scripts.size(), 2);
        QVERIFY(page.scripts.last().contains(QStringLiteral("\"name01\"")));
        QVERIFY(page.scripts.last().contains(QStringLiteral("山田")));
        QVERIFY(PersonalFillStatusText(outcome).isEmpty());
    }

    void nothingToFillRunsNoApplyScript()
    {
        ScriptedBrowserPage page;
        const PersonalFillOutcome outcome = FillPersonalForm(&page, Table, Values);
        QVERIFY(outcome.tableRead);
        QCOMPARE(outcome.changed, 0);
        QCOMPARE(page.scripts.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPersonalFormFill)
#include "tst_personalformfill.moc"
