#include "personal/personalformfill.h"

#include "app/modDecrear.h"
#include "personal/fieldaliases.h"
#include "personal/personalvalues.h"
#include "page/browserpage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

namespace {
const QString TopFrame = QString::fromLatin1(TopDocumentFrameName);

const QString FieldsFunction = QStringLiteral(R"JS(function (doc) {
    function text(value) {
        return typeof value === 'string' ? value : '';
    }
    function first(name) {
        var found = name === '' ? [] : doc.getElementsByName(name);
        if (found.length === 0)
            return { first: null, found: found };
        return { first: { type: text(found[0].type) }, found: found };
    }
    var inputs = [];
    var elements = doc.getElementsByTagName('input');
    for (var i = 0; i < elements.length; ++i) {
        var name = text(elements[i].name);
        var look = first(name);
        var group = [];
        if (look.first && look.first.type === 'radio') {
            for (var g = 0; g < look.found.length; ++g)
                group.push(text(look.found[g].value));
        }
        inputs.push({ name: name, first: look.first, group: group });
    }
    var selects = [];
    var lists = doc.getElementsByTagName('select');
    for (var s = 0; s < lists.length; ++s) {
        var listName = text(lists[s].name);
        var options = [];
        for (var o = 0; o < lists[s].options.length; ++o)
            options.push(text(lists[s].options[o].text));
        selects.push({ name: listName, first: first(listName).first, options: options });
    }
    return { inputs: inputs, selects: selects };
})JS");

QStringList texts(const QJsonValue &array)
{
    QStringList list;
    for (const QJsonValue &item : array.toArray())
        list.append(item.toString());
    return list;
}

// The translated value of a named field whose first element is not hidden; "" otherwise.
QString fieldValue(const QJsonValue &field, const QStringList &table, const PersonalValueLookup &valueOf)
{
    const QString name = field[QLatin1String("name")].toString();
    if (name.trimmed().isEmpty())
        return QString();
    const QJsonValue first = field[QLatin1String("first")];
    if (!first.isObject() || first[QLatin1String("type")].toString() == QLatin1String("hidden"))
        return QString();
    const QString valueName = LookUpFieldAlias(name, table);
    return valueName.isEmpty() ? QString() : valueOf(valueName);
}

void append(QList<PersonalFillAction> &actions, const PersonalFillAction &action)
{
    if (!actions.contains(action))
        actions.append(action);
}

void decideInputs(const FrameDocument &document, const QStringList &table,
                  const PersonalValueLookup &valueOf, QList<PersonalFillAction> &actions)
{
    for (const QJsonValue &input : document.content[QLatin1String("inputs")].toArray()) {
        const QString value = fieldValue(input, table, valueOf);
        if (value.isEmpty())
            continue;
        const QString name = input[QLatin1String("name")].toString();
        if (input[QLatin1String("first")][QLatin1String("type")].toString() == QLatin1String("radio")) {
            const int chosen = BestMatchIndex(texts(input[QLatin1String("group")]), value);
            if (chosen >= 0)
                append(actions, {PersonalFillAction::Kind::Check, document.frameName, name, chosen, -1, {}});
        } else {
            append(actions, {PersonalFillAction::Kind::SetValue, document.frameName, name, 0, -1, value});
        }
    }
}

void decideSelects(const FrameDocument &document, const QStringList &table,
                   const PersonalValueLookup &valueOf, QList<PersonalFillAction> &actions)
{
    const QJsonArray selects = document.content[QLatin1String("selects")].toArray();
    for (int i = 0; i < selects.size(); ++i) {
        const QString value = fieldValue(selects[i], table, valueOf);
        if (value.isEmpty())
            continue;
        const int chosen = BestMatchIndex(texts(selects[i][QLatin1String("options")]), value);
        if (chosen >= 0) {
            const QString name = selects[i][QLatin1String("name")].toString();
            append(actions, {PersonalFillAction::Kind::Select, document.frameName, name, i, chosen, {}});
        }
    }
}

QJsonObject toJson(const PersonalFillAction &action)
{
    static const char *const kinds[] = {"value", "check", "select"};
    return {{"kind", QLatin1String(kinds[int(action.kind)])},
            {"frame", action.frame},
            {"name", action.name},
            {"index", action.index},
            {"option", action.option},
            {"value", action.value}};
}

QString jsonText(const QJsonValue &value)
{
    const QJsonArray wrapped{value};
    return QString::fromUtf8(QJsonDocument(wrapped).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}
} // namespace

QString PersonalFormSnapshotScript()
{
    return FrameDocumentsScript(FieldsFunction);
}

QList<FrameDocument> PersonalFormDocuments(const QJsonValue &snapshot)
{
    QList<FrameDocument> documents = SelectFrameDocuments(snapshot);
    documents.removeIf([](const FrameDocument &document) { return document.frameName.trimmed().isEmpty(); });
    return documents;
}

int BestMatchIndex(const QStringList &texts, const QString &value)
{
    int best = -1;
    qsizetype bestLength = 0, bestPosition = 0;
    for (int i = 0; i < texts.size(); ++i) {
        const QString &text = texts.at(i);
        if (text.trimmed().isEmpty())
            continue;
        const qsizetype position = value.indexOf(text);
        if (position < 0)
            continue;
        const bool better = best < 0 || text.size() > bestLength
            || (text.size() == bestLength && position <= bestPosition);
        if (better) {
            best = i;
            bestLength = text.size();
            bestPosition = position;
        }
    }
    return best;
}

QList<PersonalFillAction> DecidePersonalFill(const QList<FrameDocument> &documents,
                                             const QStringList &aliasTable,
                                             const PersonalValueLookup &valueOf)
{
    QList<PersonalFillAction> actions;
    for (const FrameDocument &document : documents) {
        decideInputs(document, aliasTable, valueOf, actions);
        decideSelects(document, aliasTable, valueOf, actions);
    }
    return actions;
}

QString PersonalFillApplyScript(const QList<PersonalFillAction> &actions)
{
    QJsonArray list;
    for (const PersonalFillAction &action : actions)
        list.append(toJson(action));
    return QStringLiteral(R"JS((function (frameWindow, topFrame, actions) {
    function documentOf(frame) {
        if (frame === topFrame)
            return document;
        var target = frameWindow(frame);
        return target ? target.document : null;
    }
    function notify(element) {
        element.dispatchEvent(new Event('input', { bubbles: true }));
        element.dispatchEvent(new Event('change', { bubbles: true }));
    }
    function apply(action, doc) {
        if (action.kind === 'select') {
            var list = doc.getElementsByTagName('select')[action.index];
            if (!list || list.name !== action.name || list.selectedIndex === action.option)
                return false;
            list.selectedIndex = action.option;
            notify(list);
            return true;
        }
        var found = doc.getElementsByName(action.name);
        if (action.kind === 'check') {
            var button = found[action.index];
            if (!button || button.checked)
                return false;
            button.checked = true;
            notify(button);
            return true;
        }
        var field = found[0];
        if (!field || field.value === action.value)
            return false;
        field.value = action.value;
        notify(field);
        return true;
    }
    var changed = 0;
    for (var i = 0; i < actions.length; ++i) {
        try {
            var doc = documentOf(actions[i].frame);
            if (doc && apply(actions[i], doc))
                ++changed;
        } catch (e) {
        }
    }
    return changed;
})(%1, %2, %3))JS")
        .arg(FrameWindowFunction(), jsonText(TopFrame), jsonText(list));
}

PersonalFillOutcome FillPersonalForm(BrowserPage *page, const QStringList &aliasTable,
                                     const QHash<QString, QString> &values)
{
    PersonalFillOutcome outcome;
    outcome.tableRead = !aliasTable.isEmpty();
    // Events run while a script is waited for; the page may go meanwhile.
    QPointer<BrowserPage> guard(page);
    if (!guard || !outcome.tableRead)
        return outcome;
    const QList<FrameDocument> documents = PersonalFormDocuments(guard->runScript(PersonalFormSnapshotScript()));
    const QList<PersonalFillAction> actions = DecidePersonalFill(
        documents, aliasTable, [&values](const QString &name) { return values.value(name); });
    if (actions.isEmpty() || !guard)
        return outcome;
    outcome.changed = guard->runScript(PersonalFillApplyScript(actions)).toInt();
    return outcome;
}

PersonalFillOutcome FillPersonalForm(BrowserPage *page, const QString &userInfoPath)
{
    const QStringList table = ReadFieldAliasTable();
    if (table.isEmpty())
        return {};
    return FillPersonalForm(page, table, ComposePersonalValues(QStringLiteral("User1"), userInfoPath));
}

QString PersonalFillStatusText(const PersonalFillOutcome &outcome)
{
    if (outcome.tableRead)
        return QString();
    return QStringLiteral("項目名の対応表（ita.txt）が見つからないか空のため、個人情報を自動入力できませんでした。");
}

QString FillPersonalFormOfUser(BrowserPage *page)
{
    if (!page)
        return QString();
    return PersonalFillStatusText(FillPersonalForm(page, UserPaths::userInfo(Session::current().userId)));
}
