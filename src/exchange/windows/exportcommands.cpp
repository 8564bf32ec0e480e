#include "exchange/windows/exportcommands.h"

#include "app/uiservices.h"
#include "exchange/bookmarkshtml.h"
#include "exchange/csvexport.h"
#include "exchange/exportfile.h"
#include "store/sitestore.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

const QString NoData = QStringLiteral("データが１件も登録されていません。");
const QString NoDataTitle = QStringLiteral("出力するデータがありません。");

// The chosen file, with the extension added when the name has none; empty when the user
// cancels the dialog or declines to overwrite.
QString chooseFile(const QString &title, const QString &filter, const QString &suggestedName, const QString &suffix)
{
    QString path = ui().saveFileName(title, filter, QDir::homePath() + QLatin1Char('/') + suggestedName + suffix);
    if (path.isEmpty())
        return QString();
    if (QFileInfo(path).suffix().isEmpty())
        path += suffix;
    if (QFileInfo::exists(path)
        && ui().messageBox(QStringLiteral("既に同じ名前のファイルが存在します。\n上書きしてもよろしいですか？"),
                           QStringLiteral("上書き確認"), UiServices::Icon::Warning, UiServices::Buttons::YesNo)
            != UiServices::Answer::Yes)
        return QString();
    return path;
}

void reportWriteFailure(const QString &path)
{
    ui().messageBox(QStringLiteral("ファイルに書き込めませんでした。\n") + QDir::toNativeSeparators(path),
                    QStringLiteral("出力できませんでした。"), UiServices::Icon::Critical);
}

} // namespace

void ExportCsv(SiteStore &store)
{
    const QString path = chooseFile(QStringLiteral("CSV形式でエクスポート"), QStringLiteral("CSV (*.csv)"),
                                    DefaultCsvFileName(QDate::currentDate()), QStringLiteral(".csv"));
    if (path.isEmpty())
        return;
    CsvFile file;
    {
        WaitCursor wait;
        const QList<AllSiteRow> rows = store.allSites();
        if (rows.isEmpty()) {
            ui().messageBox(NoData, NoDataTitle, UiServices::Icon::None);
            return;
        }
        file = EncodeCsv(CsvLines(rows));
        if (!WritePrivateFile(path, file.bytes)) {
            reportWriteFailure(path);
            return;
        }
    }
    ui().beep();
    if (file.utf8)
        ui().messageBox(QStringLiteral("CSVファイルを書き出しました。\n\n"
                                       "Shift_JISにない文字を含むため、文字コードはUTF-8（BOM付き）です。"),
                        QStringLiteral("エクスポート完了"), UiServices::Icon::Information);
}

void ExportBookmarksHtml(SiteStore &store, const QList<TreeNode> &shownTree)
{
    const QString path = chooseFile(QStringLiteral("ブックマーク（HTML）でエクスポート"),
                                    QStringLiteral("HTML (*.html *.htm)"),
                                    QStringLiteral("Vendrasel(") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))
                                        + QLatin1Char(')'),
                                    QStringLiteral(".html"));
    if (path.isEmpty())
        return;
    if (shownTree.isEmpty()) {
        ui().messageBox(NoData, NoDataTitle, UiServices::Icon::None);
        return;
    }
    {
        WaitCursor wait;
        if (!WritePrivateFile(path, BookmarksHtml(store, shownTree))) {
            reportWriteFailure(path);
            return;
        }
    }
    ui().beep();
    ui().messageBox(QStringLiteral("ブックマーク（HTML）のエクスポートが完了しました。\n"
                                   "ChromiumやFirefoxの「ブックマークをインポート」で読み込めます。"),
                    QStringLiteral("エクスポート完了"), UiServices::Icon::Information);
}
