/*
 * Learns a site's login form. A snapshot script lists each document's inputs, and every input is
 * matched against the panel's login values to build an auto-input pattern. RunLoginFormAnalysis
 * first asks its questions, then reads the values. AnalyseLoginForm runs the snapshot,
 * SelectFrameDocuments chooses the documents, and BuildAutoInputPattern calls entryFor for each
 * input. A non-empty pattern goes to hooks.registerPattern.
 */
#include "siteinfo/loginformanalysis.h"

#include "app/uiservices.h"
#include "page/browserpage.h"

#include <QJsonArray>
#include <QPointer>

namespace {
const QString ReplaceQuestion = QStringLiteral("既に登録されています。\r\n変更されますがよろしいですか？");
const QString ReplaceTitle = QStringLiteral("確認");
const QString StepsQuestion = QStringLiteral(
    "現在のページの情報を取得します。\r\n"
    "\r\n"
    "手順：\r\n"
    "ログインフォームのあるページに移動します。\r\n"
    "ID・パスワードなどを手動でセットします。（ログインボタンは押さないで下さい）\r\n"
    "\r\n"
    "ログインフォームで、ID・パスワードなどが入力されている状態ならば、【OK】を\r\n"
    "まだの場合は、【キャンセル】を押してください。");
const QString StepsTitle = QStringLiteral("確認メッセージ");
const QString NothingFoundMessage = QStringLiteral(
    "解析対象のものが見つかりませんでした。\r\n"
    "※一部のフレームを利用しているサイトは解析ができないことがあります。");
const QString NothingFoundTitle = QStringLiteral("解析対象のものがありません。");
const QString RegisteredMessage = QStringLiteral(
    "自動入力用の解析が正常に終了し登録されました。\r\n"
    "次回からはサイトを開くと、自動的にID・パスワードがセットされます。");
const QString RegisteredTitle = QStringLiteral("解析完了");

// The type and value recorded are those of the first element the input's name finds, which is the
// same element the fill script later sets through getElementsByName(name)[0].
const QString InputsFunction = QStringLiteral(R"JS(function (doc) {
    var inputs = doc.getElementsByTagName('input');
    var list = [];
    for (var i = 0; i < inputs.length; ++i) {
        var name = typeof inputs[i].name === 'string' ? inputs[i].name : '';
        var found = doc.getElementsByName(name);
        var first = null;
        if (found.length > 0) {
            first = {
                type: typeof found[0].type === 'string' ? found[0].type : null,
                value: typeof found[0].value === 'string' ? found[0].value : null
            };
        }
        list.push({ name: name, first: first });
    }
    return list;
})JS");

// The marker of the first login value equal to the text, or "" when none is.
QString markerFor(const QString &text, const LoginValues &values)
{
    // The first equal value wins: if ID and e-mail hold the same text, an input with that text
    // gets the ID marker.
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == text)
            return QLatin1String(AutoInputPattern::Markers[i]);
    }
    return QString();
}

// A page chooses its names: one holding the pattern's own separators would add entries
// of its choosing, and the password could later be typed into another input.
bool holdsPatternSyntax(const QString &name)
{
    // "$$$" is refused too, so no name can resemble the main-document frame name.
    return name.contains(QLatin1String(AutoInputPattern::EntryTerminator))
        || name.contains(QLatin1String(AutoInputPattern::FieldSeparator))
        || name.contains(QLatin1String("$$$"));
}

QString entryFor(const QJsonValue &input, const QString &frame, const LoginValues &values)
{
    const QString name = input[QLatin1String("name")].toString();
    if (name.trimmed().isEmpty() || holdsPatternSyntax(name))
        return QString();
    const QJsonValue first = input[QLatin1String("first")];
    // A name that finds nothing, or whose first element is hidden, gives no entry.
    if (!first.isObject() || first[QLatin1String("type")] == QJsonValue(QStringLiteral("hidden")))
        return QString();
    const QJsonValue value = first[QLatin1String("value")];
    if (!value.isString())
        return QString();
    const QString marker = markerFor(value.toString(), values);
    if (marker.isEmpty())
        return QString();
    const QLatin1String separator(AutoInputPattern::FieldSeparator);
    // Frame "$$$main", the ID marker and name "user" give "$$$main%%%z/z>u_ID%%%user###"; each
    // entry carries its own terminator, so entries are simply concatenated.
    return frame + separator + marker + separator + name
        + QLatin1String(AutoInputPattern::EntryTerminator);
}
}

QString LoginFormSnapshotScript()
{
    return FrameDocumentsScript(InputsFunction);
}

QString BuildAutoInputPattern(const QList<FrameDocument> &documents, const LoginValues &values)
{
    QString pattern;
    for (const FrameDocument &document : documents) {
        // The page's own document is written under the frame name that the fill script treats as
        // the page itself.
        const QString frame = document.frameName == QLatin1String(TopDocumentFrameName)
            ? QString::fromLatin1(AutoInputPattern::MainDocumentFrame)
            : document.frameName;
        // The main-document name contains "$$$" itself, hence the exception; a real frame with
        // pattern syntax is skipped whole.
        if (frame != QLatin1String(AutoInputPattern::MainDocumentFrame) && holdsPatternSyntax(frame))
            continue;
        for (const QJsonValue &input : document.content.toArray())
            pattern += entryFor(input, frame, values);
    }
    return pattern;
}

QString AnalyseLoginForm(BrowserPage *page, const LoginValues &values)
{
    if (!page)
        return QString();
    // A script answer that is not an object gives no documents and so an empty pattern.
    return BuildAutoInputPattern(SelectFrameDocuments(page->runScript(LoginFormSnapshotScript())), values);
}

LoginFormAnalysisOutcome RunLoginFormAnalysis(const LoginFormAnalysisHooks &hooks)
{
    if (hooks.siteKey.trimmed().isEmpty() || !hooks.page())
        return LoginFormAnalysisOutcome::Stopped;
    // The replace question comes only when a pattern is already held.
    if (!hooks.currentPattern.isEmpty()
        && ui().messageBox(ReplaceQuestion, ReplaceTitle, UiServices::Icon::None,
                           UiServices::Buttons::YesNo) != UiServices::Answer::Yes)
        return LoginFormAnalysisOutcome::Stopped;
    if (ui().messageBox(StepsQuestion, StepsTitle, UiServices::Icon::None,
                        UiServices::Buttons::OkCancel) != UiServices::Answer::Ok)
        return LoginFormAnalysisOutcome::Stopped;

    // The window may have gone while the questions were open.
    QPointer<BrowserPage> page = hooks.page();
    if (!page)
        return LoginFormAnalysisOutcome::Stopped;
    // The values are read only after both prompts, so the text the user typed while they were open
    // is what counts.
    const LoginValues values = hooks.readValues();
    const QString pattern = AnalyseLoginForm(page, values);
    // Gone while its form was read: nothing was found, and the panel may be gone too.
    if (!page)
        return LoginFormAnalysisOutcome::Stopped;

    if (pattern.isEmpty()) {
        ui().messageBox(NothingFoundMessage, NothingFoundTitle, UiServices::Icon::Warning);
        return LoginFormAnalysisOutcome::NothingFound;
    }
    // The pattern is stored before the success message, so it is kept even if the window goes
    // while the message is open.
    hooks.registerPattern(pattern);
    ui().messageBox(RegisteredMessage, RegisteredTitle, UiServices::Icon::None);
    return LoginFormAnalysisOutcome::Registered;
}
