#pragma once

#include "page/browserpage.h"

#include <QStringList>
#include <functional>

// A page without a browser: records what it is asked and answers scripts through
// `answer` (null when unset), one event later as a real page does.
class ScriptedBrowserPage : public BrowserPage
{
    Q_OBJECT

public:
    using BrowserPage::BrowserPage;

    std::function<QJsonValue(const QString &script)> answer;
    QString address;
    QStringList scripts;
    QStringList navigations;
    int focusCount = 0;

    void navigate(const QString &target) override { navigations.append(target); }
    QString url() const override { return address; }
    QString title() const override { return QString(); }
    void runScriptAsync(const QString &script, ScriptCallback callback) override;
    void focus() override { ++focusCount; }
};
