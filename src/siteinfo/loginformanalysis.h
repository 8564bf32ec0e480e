#pragma once

#include "siteinfo/autoinput.h"
#include "siteinfo/framedocuments.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>

class BrowserPage;

// Learning a site's login form: the user fills the form by hand with the panel's values,
// and every named, non-hidden input whose value equals one of them is recorded in an
// auto-input pattern.

// A script that answers the frame-document snapshot whose content for each document is
// the list of its input elements in document order: [{name, first}], where first is
// {type, value} of the first element that the input's name finds in that document
// (type and value null when the element has none), or null when the name finds nothing.
QString LoginFormSnapshotScript();

// The pattern for the documents of a snapshot: for each document in list order and each
// of its inputs, an entry when the trimmed name is not empty, the first element of that
// name is not hidden and its value equals one of the login values exactly (the first
// equal one in LoginValues order gives the marker). Empty when nothing matched.
QString BuildAutoInputPattern(const QList<FrameDocument> &documents, const LoginValues &values);

// Snapshot and pattern of the page in one go; empty when the page gave no snapshot.
QString AnalyseLoginForm(BrowserPage *page, const LoginValues &values);

// What the register command of a site information panel needs from its window.
struct LoginFormAnalysisHooks
{
    // The trimmed node key of the shown site ("" when none is shown).
    QString siteKey;
    // The pattern the panel holds now.
    QString currentPattern;
    // The page to analyse (the current browser window, the served browser); may be null.
    std::function<BrowserPage *()> page;
    // The six login texts as they stand; read once, after the prompts.
    std::function<LoginValues()> readValues;
    // Stores the pattern scrambled in the site record and puts it into the panel.
    std::function<void(const QString &pattern)> registerPattern;
};

enum class LoginFormAnalysisOutcome { Stopped, NothingFound, Registered };

// The whole register command: asks before replacing a registered pattern, explains the
// steps, walks the page and reports the result. Stops silently when no site is shown or
// no page is there, and without change when either question is declined.
LoginFormAnalysisOutcome RunLoginFormAnalysis(const LoginFormAnalysisHooks &hooks);
