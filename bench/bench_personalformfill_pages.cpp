// FillPersonalForm on a form of 200 inputs and 47 selects, against an empty filling of
// the same page (same snapshot, an alias table that matches nothing) in the same run.
#include "app/inifile.h"
#include "personal/fieldaliases.h"
#include "personal/personalformfill.h"
#include "personal/personalvalues.h"
#include "shell/windows/webenginebrowserpage.h"
#include "support/httpserver.h"
#include "support/windows/webenginetest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <algorithm>
#include <cstdio>

namespace {
constexpr int InputCount = 200;
constexpr int SelectCount = 47;
constexpr int Rounds = 15;

// Field names of the shipped table, then names it does not know.
QString formHtml(const QStringList &table)
{
    QStringList known;
    for (const QString &line : table) {
        const QStringList fields = line.split(QLatin1Char(',')).mid(1);
        for (const QString &field : fields)
            if (!field.isEmpty() && !field.contains(QLatin1Char('\'')))
                known.append(field);
    }
    QString html = QStringLiteral("<html><body><form>");
    for (int i = 0; i < InputCount; ++i) {
        const QString name = i % 2 == 0 && i / 2 < known.size() ? known.at(i / 2) : QStringLiteral("other%1").arg(i);
        html += QStringLiteral("<input type='text' name='%1'>").arg(name.toHtmlEscaped());
    }
    const QStringList lists{QStringLiteral("pref"), QStringLiteral("year"), QStringLiteral("month"),
                            QStringLiteral("day")};
    for (int i = 0; i < SelectCount; ++i) {
        html += QStringLiteral("<select name='%1'><option value=''>選択してください</option>")
                    .arg(i < lists.size() ? lists.at(i) : QStringLiteral("list%1").arg(i));
        for (int n = 1; n <= 60; ++n)
            html += QStringLiteral("<option>%1</option>").arg(n + (i == 1 ? 1940 : 0));
        html += QStringLiteral("</select>");
    }
    html += QStringLiteral("</form><script>document.addEventListener('input', function () {});"
                           "document.addEventListener('change', function () {});</script></body></html>");
    return html;
}

void clearForm(WebEngineBrowserPage &page)
{
    page.runScript(QStringLiteral(
        "Array.prototype.forEach.call(document.querySelectorAll('input'), function (i) { i.value = ''; });"
        "Array.prototype.forEach.call(document.querySelectorAll('select'), function (s) { s.selectedIndex = 0; });"
        "true"));
}

// Median milliseconds of one filling, the form cleared before each.
double medianFill(WebEngineBrowserPage &page, const QStringList &table, const QHash<QString, QString> &values,
                  int *changed)
{
    QList<double> times;
    for (int round = 0; round < Rounds; ++round) {
        clearForm(page);
        QElapsedTimer clock;
        clock.start();
        *changed = FillPersonalForm(&page, table, values).changed;
        times.append(clock.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}
}

int main(int argc, char *argv[])
{
    WebEngineTest::prepareEnvironment();
    QApplication app(argc, argv);

    QTemporaryDir dir;
    const QString userInfo = dir.filePath(QStringLiteral("userinfo.ini"));
    WriteIniValues(QStringLiteral("User1"),
                   {{"NameFK", "山田"}, {"NameSK", "太郎"}, {"NameFF", "ヤマダ"}, {"NameSF", "タロウ"},
                    {"BYear", "1980"}, {"BMonth", "12"}, {"BDay", "5"}, {"Zip3", "100"}, {"Zip4", "0005"},
                    {"Area", "東京都"}, {"Address1", "千代田区"}, {"Tel1", "03"}, {"Tel2", "1234"},
                    {"Tel3", "5678"}, {"PcMailA", "taro"}, {"PcMailD", "example.jp"}},
                   userInfo);
    // The shipped table: the base folder of this run holds none of its own.
    qputenv("VENDRASEL_HOME", QFile::encodeName(dir.path()));
    const QStringList table = ReadFieldAliasTable();
    const QHash<QString, QString> values = ComposePersonalValues(QStringLiteral("User1"), userInfo);

    QWebEngineView view;
    WebEngineBrowserPage page(&view);
    HttpServer server;
    server.addRoute(QStringLiteral("/form.html"), formHtml(table).toUtf8());
    if (!server.listen() || !WebEngineTest::load(view, server.url(QStringLiteral("/form.html")))) {
        qWarning("the form did not load");
        return 1;
    }

    int changed = 0, none = 0;
    const QStringList nothing{QStringLiteral("name_f,no-such-field,")};
    medianFill(page, table, values, &changed); // warm up
    const double empty = medianFill(page, nothing, values, &none);
    const double full = medianFill(page, table, values, &changed);

    std::printf("FillPersonalForm, %d inputs and %d selects (median of %d)\n", InputCount, SelectCount, Rounds);
    std::printf("  empty filling (snapshot only):  %7.2f ms\n", empty);
    std::printf("  full filling (%3d fields set):  %7.2f ms\n", changed, full);
    std::printf("  ratio full / empty:             %7.2f\n", empty > 0 ? full / empty : 0.0);
    std::printf("  full filling within 50 ms:      %s\n", full <= 50.0 ? "yes" : "no");
    return none == 0 && changed > 0 && full <= 50.0 ? 0 : 1;
}
