#pragma once

#include <QWidget>

class BrowserWindows;
class QLabel;
class QLineEdit;
class QProgressBar;

// The strip under the browser windows: the lock of a secure page
// `imgSecurlockIcon`, the loading progress `prgWebLoading` and the status text
// `txtWebStatus`, all of the current window.
class StatusStrip : public QWidget
{
    Q_OBJECT

public:
    explicit StatusStrip(BrowserWindows &windows, QWidget *parent = nullptr);

    void showSecureLock(bool secure);
    void showStatusText(const QString &text);
    // The status text box, which briefly takes the focus when a window is focused.
    QWidget *focusParking() const;

private:
    void showProgress(int progress, int maximum);

    QLabel *m_imgSecurlockIcon = nullptr;
    QProgressBar *m_prgWebLoading = nullptr;
    QLineEdit *m_txtWebStatus = nullptr;
};
