#pragma once

#include <QElapsedTimer>

#include <functional>

class QProgressBar;

// Moves a progress bar during long work on the user-interface thread and lets the window
// repaint now and then; user input waits until the work is done.
class ImportProgress
{
public:
    ImportProgress(QProgressBar *bar, int maximum);

    void setValue(int value);
    std::function<void(int)> callback() { return [this](int value) { setValue(value); }; }

private:
    QProgressBar *m_bar;
    QElapsedTimer m_sinceRepaint;
};

// Texts shared by the import windows.
namespace ImportTexts {
QString confirmStart();      // "インポート処理を開始してもよろしいですか？"
QString confirmStartTitle(); // "インポート開始確認"
QString refusedTitle();      // "インポートできません"
QString rolledBack();        // the database refused a write: nothing was imported
QString noDatabase();        // the site book could not be opened
}
