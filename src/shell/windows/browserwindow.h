#pragma once

#include <QWebEnginePage>
#include <QWebEngineView>

#include <functional>

class BrowserPage;

// One browser window of the main window: a web view that reports the events the main
// window follows, each with the window's index.
class BrowserWindow : public QWebEngineView
{
    Q_OBJECT

public:
    // Asked when a page opens a new window; returns the window to load it in, or nullptr
    // to cancel.
    using NewWindowHandler = std::function<BrowserWindow *(BrowserWindow *opener)>;

    BrowserWindow(int index, QWebEngineProfile *profile, QWidget *parent = nullptr);
    ~BrowserWindow() override;

    int index() const { return m_index; }
    void setNewWindowHandler(NewWindowHandler handler) { m_newWindowHandler = std::move(handler); }

    void Navigate2(const QString &address);
    QString LocationURL() const;
    // The page seen through the interface that form analysis and filling use.
    BrowserPage *browserPage() const { return m_browserPage; }

signals:
    void StatusTextChange(int index, const QString &text);
    void ProgressChange(int index, int progress, int maximum);
    // command 1 = forward, 2 = back
    void CommandStateChange(int index, int command, bool enable);
    void TitleChange(int index, const QString &text);
    // level 6 = secure connection without certificate errors, 0 otherwise
    void SetSecureLockIcon(int index, int level);
    void BeforeNavigate2(int index, const QString &url);
    void DocumentComplete(int index, const QString &url);
    void WindowClosing(int index);

protected:
    QWebEngineView *createWindow(QWebEnginePage::WebWindowType type) override;

private:
    void connectPageEvents();
    void reportHistoryState();
    void reportLoadFinished(bool ok);

    int m_index;
    bool m_certificateErrorSeen = false;
    NewWindowHandler m_newWindowHandler;
    BrowserPage *m_browserPage = nullptr;
};
