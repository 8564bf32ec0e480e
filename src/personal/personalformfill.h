#pragma once

#include "siteinfo/framedocuments.h"

#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class BrowserPage;

// Automatic form filling: a snapshot script reads the named inputs and drop-down lists
// of the page and its same-site frames, the decisions below translate each field name
// through the alias table into a personal value, and one script applies them so that
// the page's own scripts notice (input and change events).

struct PersonalFillAction
{
    enum class Kind { SetValue, Check, Select };

    Kind kind = Kind::SetValue;
    QString frame; // the frame's name, TopDocumentFrameName for the page's own document
    QString name;  // the field name, looked up with getElementsByName
    // Check: position in the look-up of the name; Select: position among the
    // document's select elements.
    int index = 0;
    int option = -1; // Select: the option to select
    QString value;   // SetValue: the text to put in

    bool operator==(const PersonalFillAction &) const = default;
};

// A script answering the frame-document snapshot whose content for each document is
//   {inputs: [{name, first, group}], selects: [{name, first, options}]}
// in document order; first is {type} of the first element the name finds (null when
// none), group the values of every element it finds when that first one is a radio
// button, and options the texts of the list's options.
QString PersonalFormSnapshotScript();

// The documents to fill: those of the login form analysis, less frames whose name is
// blank.
QList<FrameDocument> PersonalFormDocuments(const QJsonValue &snapshot);

// Of the texts that occur in the value (empty or blank texts never count), the one to
// choose: the longest, then the one found earliest in the value, then the last in the
// list. -1 when none occurs.
int BestMatchIndex(const QStringList &texts, const QString &value);

using PersonalValueLookup = std::function<QString(const QString &valueName)>;

// What to change: for each document and each of its named inputs, then each of its
// named lists, whose first element of that name is not hidden and whose name the table
// translates into a value name with a non-empty value. A radio button checks the best
// matching button of its name; another input takes the value; a list selects its best
// matching option. The same action is listed once.
QList<PersonalFillAction> DecidePersonalFill(const QList<FrameDocument> &documents,
                                             const QStringList &aliasTable,
                                             const PersonalValueLookup &valueOf);

// A script applying the actions, firing input and change events on every element it
// changes; it answers the number of elements changed. Actions whose frame or element
// is gone are passed over.
QString PersonalFillApplyScript(const QList<PersonalFillAction> &actions);

struct PersonalFillOutcome
{
    bool tableRead = false; // false: the alias table is missing or empty
    int changed = 0;        // elements the page changed
};

// Fills the page from the alias table and the values (value name to text).
PersonalFillOutcome FillPersonalForm(BrowserPage *page, const QStringList &aliasTable,
                                     const QHash<QString, QString> &values);
// Fills the page with record 1 ("User1") of the userinfo file, reading the alias table
// afresh. Without a table nothing is filled.
PersonalFillOutcome FillPersonalForm(BrowserPage *page, const QString &userInfoPath);

// What the status strip says after a filling; "" when there is nothing to tell.
QString PersonalFillStatusText(const PersonalFillOutcome &outcome);

// The toolbar command "個人情報の自動入力": fills the page with record 1 of the logged-in
// user and gives what the status strip says. Without a page nothing happens.
QString FillPersonalFormOfUser(BrowserPage *page);
