#include "exchange/windows/importprogress.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace {
// Often enough to look alive, rarely enough to cost nothing.
constexpr int RepaintEveryMs = 50;
}

ImportProgress::ImportProgress(QProgressBar *bar, int maximum) : m_bar(bar)
{
    m_bar->setRange(0, qMax(0, maximum));
    m_bar->setValue(0);
    m_sinceRepaint.start();
}

void ImportProgress::setValue(int value)
{
    if (value <= m_bar->maximum())
        m_bar->setValue(value);
    if (m_sinceRepaint.elapsed() >= RepaintEveryMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_sinceRepaint.restart();
    }
}

QString ImportTexts::confirmStart()
{
    return QStringLiteral("インポート処理を開始してもよろしいですか？");
}

QString ImportTexts::confirmStartTitle()
{
    return QStringLiteral("インポート開始確認");
}

QString ImportTexts::refusedTitle()
{
    return QStringLiteral("インポートできません");
}

QString ImportTexts::rolledBack()
{
    return QStringLiteral("サイトデータベースへの書き込みに失敗したため、インポートを取り消しました。\n"
                          "データは何も追加されていません。");
}

QString ImportTexts::noDatabase()
{
    return QStringLiteral("サイトデータベースを開けませんでした。");
}
