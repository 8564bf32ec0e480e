#include "shell/formsubmit.h"

#include <QJsonArray>
#include <QJsonDocument>

QString SubmitFormScript(int formIndex, const QString &field, const QString &value)
{
    // The arguments travel as JSON, so no typed text can break out of its string.
    const QByteArray arguments =
        QJsonDocument(QJsonArray{formIndex, field, value}).toJson(QJsonDocument::Compact);
    return QStringLiteral(R"JS(
(function (formIndex, field, value) {
    var form = document.forms[formIndex];
    if (!form)
        return false;
    var input = form.elements.namedItem(field);
    if (input && !input.tagName && input.length)
        input = input[0]; // several fields share the name
    if (!input)
        return false;
    input.value = value;
    // Called through the prototype: a field named "submit" hides the form's own method.
    HTMLFormElement.prototype.submit.call(form);
    return true;
}).apply(null, %1)
)JS").arg(QString::fromUtf8(arguments));
}
