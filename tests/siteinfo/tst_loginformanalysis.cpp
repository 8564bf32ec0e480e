/*
 * Tests two things. BuildAutoInputPattern turns frame documents' inputs into a stored pattern by
 * matching each input's current value against the login values. RunLoginFormAnalysis is the
 * register command: it asks its questions through the scripted UI, takes one page snapshot, reads
 * the values, builds a pattern and registers it through hooks. Inputs are given as JSON objects
 * with a name and a "first" element that holds its type and value. The run tests also record how
 * many messages had been shown when each hook was called, to check the order of the steps.
 */
#include "siteinfo/loginformanalysis.h"
#include "support/scriptedbrowserpage.h"
#include "support/scriptedui.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {
using Answer = UiServices::Answer;

// Builds an input entry whose "first" element carries the given type and value.
QJsonObject input(const QString &name, const QString &type, const QJsonValue &value)
{
    return {{"name", name}, {"first", QJsonObject{{"type", type}, {"value", value}}}};
}

// Builds an entry for a name whose lookup found no element, so "first" is null.
QJsonObject unnamedLookUp(const QString &name)
{
    return {{"name", name}, {"first", QJsonValue::Null}};
}

// Wraps the inputs in a single document named after the top document; the pattern writes that
// frame as "$$$main".
QList<FrameDocument> mainDocument(const QJsonArray &inputs)
{
    return {{QString::fromLatin1(TopDocumentFrameName), inputs}};
}

const LoginValues Filled{"user", "pw", "me@mail.test", "o1", "o2", "o3"};

// The exact text of the steps question, checked word for word in asksAndReportsInTheseWords.
const QString StepsText = QStringLiteral(
    "現在のページの情報を取得します。\r\n\r\n手順：\r\nログインフォームのあるページに移動します。\r\n"
    "ID・パスワードなどを手動でセットします。（ログインボタンは押さないで下さい）\r\n\r\n"
    "ログインフォームで、ID・パスワードなどが入力されている状態ならば、【OK】を\r\n"
    "まだの場合は、【キャンセル】を押してください。");
}

Q_DECLARE_METATYPE(QList<FrameDocument>)
Q_DECLARE_METATYPE(LoginValues)

class TestLoginFormAnalysis : public QObject
{
    Q_OBJECT

    ScriptedUi m_ui;

    // A page whose snapshot shows one login form of two filled inputs.
    static QJsonObject filledFormSnapshot()
    {
        return {{"url", "http://site.test/login"}, {"frameCount", 0}, {"iframes", QJsonArray()},
                {"frames", QJsonArray()},
                {"top", QJsonArray{input("loginid", "text", "user"), input("passwd", "password", "pw")}}};
    }

private slots:
    // Gives each test function a fresh UI, so recorded messages and queued answers do not carry
    // over between tests.
    void init()
    {
        m_ui = ScriptedUi();
    }

    void buildsPattern_data()
    {
        QTest::addColumn<QList<FrameDocument>>("documents");
        QTest::addColumn<LoginValues>("values");
        QTest::addColumn<QString>("pattern");

        const QJsonArray loginForm{input("loginid", "text", "user"), input("passwd", "password", "pw")};

        QTest::newRow("form of the page itself")
            << mainDocument(loginForm) << Filled
            << "$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_Pass%%%passwd###";
        // Documents keep the order given, so the frame's entries come before those of the page.
        QTest::newRow("form in a frame, frames before the page")
            << QList<FrameDocument>{{"login", loginForm},
                                    {TopDocumentFrameName, QJsonArray{input("q", "text", "o3")}}}
            << Filled
            << "login%%%z/z>u_ID%%%loginid###login%%%z/z>u_Pass%%%passwd###$$$main%%%z/z>u_o3%%%q###";
        // The input type does not restrict matching: checkbox, email and submit inputs are matched
        // too, each by the field its value equals.
        QTest::newRow("every field by its marker")
            << mainDocument({input("f", "text", "o3"), input("e", "text", "o2"), input("d", "checkbox", "o1"),
                             input("c", "email", "me@mail.test"), input("b", "password", "pw"),
                             input("a", "submit", "user")})
            << Filled
            << "$$$main%%%z/z>u_o3%%%f###$$$main%%%z/z>u_o2%%%e###$$$main%%%z/z>u_o1%%%d###"
               "$$$main%%%z/z>u_mail%%%c###$$$main%%%z/z>u_Pass%%%b###$$$main%%%z/z>u_ID%%%a###";
        // Empty inputs match empty login fields, and the first empty field, o1, is the one
        // recorded.
        QTest::newRow("empty panel fields match empty inputs with the first empty field")
            << mainDocument({input("loginid", "text", "user"), input("remark", "text", "")})
            << LoginValues{"user", "pw", "me@mail.test", "", "", ""}
            << "$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_o1%%%remark###";
        // When the ID and the e-mail are equal, the input is recorded once, with the ID marker.
        QTest::newRow("ID equal to the e-mail")
            << mainDocument({input("mail", "text", "same@mail.test")})
            << LoginValues{"same@mail.test", "pw", "same@mail.test", "o1", "o2", "o3"}
            << "$$$main%%%z/z>u_ID%%%mail###";
        // Hidden inputs, empty names and names of only spaces are skipped, so only "ok" is
        // recorded.
        QTest::newRow("hidden inputs and blank names are passed over")
            << mainDocument({input("token", "hidden", "user"), input("", "text", "user"),
                             input("  ", "text", "pw"), input("ok", "text", "pw")})
            << Filled << "$$$main%%%z/z>u_Pass%%%ok###";
        QTest::newRow("name kept as the page gives it")
            << mainDocument({input(" id ", "text", "user")}) << Filled << "$$$main%%%z/z>u_ID%%% id ###";
        // A name whose lookup found nothing and an element with a null value give nothing, even
        // though every login value is empty.
        QTest::newRow("name finding nothing, element without a value")
            << mainDocument({unnamedLookUp("ghost"), input("note", "textarea", QJsonValue::Null)})
            << LoginValues{"", "", "", "", "", ""} << "";
        QTest::newRow("two inputs of one name both record the first")
            << mainDocument({input("code", "text", "o2"), input("code", "text", "o2")})
            << Filled << "$$$main%%%z/z>u_o2%%%code###$$$main%%%z/z>u_o2%%%code###";
        // Matching is exact: a trailing space, a different letter case or a leading space each
        // prevent a match.
        QTest::newRow("exact comparison")
            << mainDocument({input("a", "text", "user "), input("b", "text", "User"), input("c", "text", " pw")})
            << Filled << "";
        QTest::newRow("no documents") << QList<FrameDocument>{} << Filled << "";
        // Names containing "###", "%%%" or "$$$" are skipped, while "x##y%%z$$", whose runs are
        // shorter, is kept.
        QTest::newRow("names holding the pattern's separators are passed over")
            << mainDocument({input("a###$$$main%%%z/z>u_Pass%%%q", "text", "user"), input("b%%%c", "text", "pw"),
                             input("$$$main", "text", "pw"), input("x##y%%z$$", "text", "o1"),
                             input("loginid", "text", "user")})
            << Filled << "$$$main%%%z/z>u_o1%%%x##y%%z$$###$$$main%%%z/z>u_ID%%%loginid###";
        // Frames whose names contain a separator are skipped with all their inputs; the top
        // document still appears as "$$$main".
        QTest::newRow("frames named with the pattern's separators are passed over")
            << QList<FrameDocument>{{"f###$$$main%%%z/z>u_Pass%%%q", loginForm}, {"g$$$", loginForm},
                                    {"h%%%", loginForm}, {TopDocumentFrameName, QJsonArray{input("q", "text", "o3")}}}
            << Filled << "$$$main%%%z/z>u_o3%%%q###";
    }

    void buildsPattern()
    {
        QFETCH(QList<FrameDocument>, documents);
        QFETCH(LoginValues, values);
        QFETCH(QString, pattern);
        QCOMPARE(BuildAutoInputPattern(documents, values), pattern);
    }

    void runsTheRegisterCommand_data()
    {
        QTest::addColumn<QString>("siteKey");
        QTest::addColumn<QString>("currentPattern");
        QTest::addColumn<bool>("hasPage");
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<bool>("formFilled");
        QTest::addColumn<LoginFormAnalysisOutcome>("outcome");
        QTest::addColumn<QStringList>("titles");

        const QString pattern = QStringLiteral("$$$main%%%z/z>u_ID%%%old###");
        // A site key of only whitespace stops the command before any message is shown.
        QTest::newRow("no site shown")
            << "  " << "" << true << QList<Answer>{} << true << LoginFormAnalysisOutcome::Stopped << QStringList{};
        QTest::newRow("no page")
            << "US1" << "" << false << QList<Answer>{} << true << LoginFormAnalysisOutcome::Stopped << QStringList{};
        // With a pattern already registered, answering No to the first question stops the command.
        QTest::newRow("keeps the registered pattern")
            << "US1" << pattern << true << QList<Answer>{Answer::No} << true
            << LoginFormAnalysisOutcome::Stopped << QStringList{"確認"};
        // Cancel on the steps question stops the command before the page is read.
        QTest::newRow("form not filled yet")
            << "US1" << pattern << true << QList<Answer>{Answer::Yes, Answer::Cancel} << true
            << LoginFormAnalysisOutcome::Stopped << QStringList{"確認", "確認メッセージ"};
        // With no current pattern the replace question is skipped, so only the steps question and
        // the report are shown.
        QTest::newRow("first registration")
            << "US1" << "" << true << QList<Answer>{Answer::Ok, Answer::Ok} << true
            << LoginFormAnalysisOutcome::Registered << QStringList{"確認メッセージ", "解析完了"};
        QTest::newRow("replacing")
            << "US1" << pattern << true << QList<Answer>{Answer::Yes, Answer::Ok, Answer::Ok} << true
            << LoginFormAnalysisOutcome::Registered << QStringList{"確認", "確認メッセージ", "解析完了"};
        // A null snapshot leads to NothingFound. The third answer closes the warning report, and
        // nothing is registered.
        QTest::newRow("nothing found")
            << "US1" << pattern << true << QList<Answer>{Answer::Yes, Answer::Ok, Answer::Ok} << false
            << LoginFormAnalysisOutcome::NothingFound
            << QStringList{"確認", "確認メッセージ", "解析対象のものがありません。"};
    }

    void runsTheRegisterCommand()
    {
        QFETCH(QString, siteKey);
        QFETCH(QString, currentPattern);
        QFETCH(bool, hasPage);
        QFETCH(QList<Answer>, answers);
        QFETCH(bool, formFilled);
        QFETCH(LoginFormAnalysisOutcome, outcome);
        QFETCH(QStringList, titles);

        ScopedUi installed(m_ui);
        for (Answer answer : answers)
            m_ui.messageAnswers.enqueue(answer);
        ScriptedBrowserPage page;
        page.answer = [&](const QString &) {
            return formFilled ? QJsonValue(filledFormSnapshot()) : QJsonValue(QJsonValue::Null);
        };
        QStringList registered;
        // A value of -1 stays when the hook is never called.
        qsizetype messagesWhenRead = -1;
        qsizetype messagesWhenRegistered = -1;

        LoginFormAnalysisHooks hooks;
        hooks.siteKey = siteKey;
        hooks.currentPattern = currentPattern;
        // Returning null here plays the "no page" case, which stops the command without a message.
        hooks.page = [&]() -> BrowserPage * { return hasPage ? &page : nullptr; };
        hooks.readValues = [&] {
            messagesWhenRead = m_ui.messages().size();
            return Filled;
        };
        hooks.registerPattern = [&](const QString &pattern) {
            messagesWhenRegistered = m_ui.messages().size();
            registered.append(pattern);
        };

        QCOMPARE(RunLoginFormAnalysis(hooks), outcome);

        QStringList shownTitles;
        for (const ScriptedUi::Call &call : m_ui.messages())
            shownTitles.append(call.title);
        QCOMPARE(shownTitles, titles);
        const bool walked = outcome != LoginFormAnalysisOutcome::Stopped;
        // The page snapshot script runs exactly once whenever the command goes past its questions,
        // and never when it stops.
        QCOMPARE(page.scripts.size(), walked ? 1 : 0);
        // The values are read after both questions, the pattern stored before the report.
        QCOMPARE(messagesWhenRead, walked ? titles.size() - 1 : -1);
        if (outcome == LoginFormAnalysisOutcome::Registered) {
            QCOMPARE(registered, QStringList{"$$$main%%%z/z>u_ID%%%loginid###$$$main%%%z/z>u_Pass%%%passwd###"});
            // The pattern is registered after the steps question and before the completion report.
            QCOMPARE(messagesWhenRegistered, titles.size() - 1);
        } else {
            QVERIFY(registered.isEmpty());
        }
    }

    void asksAndReportsInTheseWords()
    {
        ScopedUi installed(m_ui);
        for (Answer answer : {Answer::Yes, Answer::Ok, Answer::Ok})
            m_ui.messageAnswers.enqueue(answer);
        ScriptedBrowserPage page;
        page.answer = [](const QString &) { return QJsonValue(QJsonValue::Null); };
        // The hook members are set in order: site key, current pattern, page, value reader and
        // registerer. The non-empty "old" pattern brings up the replace question.
        LoginFormAnalysisHooks hooks{"US7", "old", [&] { return &page; }, [] { return Filled; },
                                     [](const QString &) {}};
        QCOMPARE(RunLoginFormAnalysis(hooks), LoginFormAnalysisOutcome::NothingFound);

        const QList<ScriptedUi::Call> shown = m_ui.messages();
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].text, QStringLiteral("既に登録されています。\r\n変更されますがよろしいですか？"));
        QCOMPARE(shown[0].buttons, UiServices::Buttons::YesNo);
        QCOMPARE(shown[1].text, StepsText);
        QCOMPARE(shown[1].buttons, UiServices::Buttons::OkCancel);
        QCOMPARE(shown[2].text, QStringLiteral("解析対象のものが見つかりませんでした。\r\n"
                                               "※一部のフレームを利用しているサイトは解析ができないことがあります。"));
        QCOMPARE(shown[2].icon, UiServices::Icon::Warning);
        QCOMPARE(shown[2].buttons, UiServices::Buttons::Ok);

        // A fresh UI, a filled snapshot and an empty pattern skip the replace question, so the
        // last message is the completion report with only an OK button.
        m_ui = ScriptedUi();
        page.answer = [](const QString &) { return QJsonValue(filledFormSnapshot()); };
        hooks.currentPattern.clear();
        QCOMPARE(RunLoginFormAnalysis(hooks), LoginFormAnalysisOutcome::Registered);
        QCOMPARE(m_ui.messages().last().text,
                 QStringLiteral("自動入力用の解析が正常に終了し登録されました。\r\n"
                                "次回からはサイトを開くと、自動的にID・パスワードがセットされます。"));
        QCOMPARE(m_ui.messages().last().buttons, UiServices::Buttons::Ok);
    }
};

QTEST_GUILESS_MAIN(TestLoginFormAnalysis)
#include "tst_loginformanalysis.moc"
