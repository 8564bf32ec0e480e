#pragma once

#include <QString>

// A page script that sets the named field of the page's form number formIndex (0 for
// the first) to value and submits the form. It returns true when it submitted, false
// when the form or the field is missing.
QString SubmitFormScript(int formIndex, const QString &field, const QString &value);
