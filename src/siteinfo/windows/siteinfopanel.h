#pragma once

#include "siteinfo/autoinput.h"

#include <QWidget>

#include <functional>

class BrowserPage;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SiteStore;

// What the site information panel asks of the window that shows it.
class SiteInfoHost
{
public:
    virtual ~SiteInfoHost() = default;

    // The window's own connection to the site database; nullptr when it could not open it.
    virtual SiteStore *siteStore() = 0;
    // Where the login-field buttons paste: the current browser window, or the outside
    // browser that simple mode serves. nullptr: the buttons only copy.
    virtual BrowserPage *pastePage() = 0;
    // Enables or disables the toolbar button tcmdIDPass (it may not exist).
    virtual void setIDPassEnabled(bool enabled) = 0;

    // Browser windows to open sites in; the panel calls these in the main window only.
    virtual bool hasCurrentWindow() = 0;
    // Shows the spare browser window 0 and makes it current.
    virtual void showSpareWindow() = 0;
    // Creates a browser window and makes it current.
    virtual void openNewWindow() = 0;
    // Opens the address in the current browser window (a new one when none is current).
    virtual void navigateCurrent(const QString &address) = 0;
    // The data server's base address, ending with "/".
    virtual QString dataServerAddress() = 0;
    // Makes the site information area visible (presses tchkSizeH when it is not pressed).
    virtual void showSiteInfoArea() = 0;
};

// The site shown in the bottom area of the main window and in the simple mode window:
// its URL, name, six login fields and memo, each saved into the site record whenever
// its box loses the focus, with buttons that copy a value or paste it into a page.
class SiteInfoPanel : public QWidget
{
    Q_OBJECT

public:
    // Simple: no masking toggle, no open button and no caption line; every box is white
    // and editable, and tree clicks only show the site.
    enum class Mode { Main, Simple };

    SiteInfoPanel(Mode mode, SiteInfoHost &host, QWidget *parent = nullptr);
    ~SiteInfoPanel() override;

    Mode mode() const { return m_mode; }

    // Fills the panel from the record of the node key; false when there is no such record
    // (the panel then shows the key and empty boxes).
    bool ShowSiteInfo(const QString &key);
    void SaveSiteField(const QString &key, const QString &field, const QString &value, bool scrambled);
    void SaveSiteFlag(const QString &key, const QString &field, bool value);
    // Unlocks the boxes of a shown site, masking the login fields while chkIDHide is checked.
    void ApplyIDHide();

    // Click on a node of the window's site tree.
    void NodeClick(const QString &key, const QString &nodeText);
    // The tree menu's "open the page" (newWindow false) and "open in a new window".
    void OpenSiteFromTree(const QString &key, const QString &nodeText, bool newWindow);
    // The tree menu's "open the site information only".
    void OpenInfoOnly(const QString &key);
    // cmdOpenSite.
    void OpenShownSite();
    // cmdGetAutoSet: learns the shown site's auto-input pattern from the login form that
    // the user filled by hand in the page (the host's pastePage).
    void GetAutoSet();
    // cmdRndStr: the random string dialog, modal.
    void ShowRandomStringDialog();

    // The shown site's node key (lblSiteID), empty when none is shown.
    QString siteKey() const;
    // The shown site's auto-input pattern (lblAutoInput), read back.
    QString autoInputPattern() const;
    QString url() const;
    QString loginData(int index) const;
    // The six login texts as they stand.
    LoginValues loginValues() const;

    // Replays the auto-input pattern into the current page; set by the window once the
    // automatic input exists. Without it opening a site only navigates.
    void setApplyAutoInput(std::function<void()> applyAutoInput) { m_applyAutoInput = std::move(applyAutoInput); }

    // Saves the box that has the focus, as leaving it would; for a window about to close.
    void saveFocusedBox();
    // Gives the URL box the focus.
    void focusUrl();

signals:
    // cmdSerchSiteInfo (simple mode): find the registered site of the served page.
    void lookupRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void layOutControls();
    void layOutStacked();
    QPushButton *makeCopyButton(const QString &name, const QString &caption);
    void clearBoxes();
    void lockBox(QWidget *box, bool locked);
    void saveBox(QWidget *box);
    void copyBox(QLineEdit *box);
    void copyLoginData(int index);
    void beepUnlessSilenced();
    void openShownSiteInCurrentWindow(const QString &nodeText);
    QStringList loginTexts() const;

    Mode m_mode;
    SiteInfoHost &m_host;
    std::function<void()> m_applyAutoInput;

    QLabel *m_lblCaption = nullptr;
    QLabel *m_lblSiteID = nullptr;
    QLabel *m_lblAutoInput = nullptr;
    QLineEdit *m_txtURL = nullptr;
    QLineEdit *m_txtSiteName = nullptr;
    QList<QLineEdit *> m_txtLoginData;
    QPlainTextEdit *m_txtMemo = nullptr;
    QPushButton *m_cmdURL = nullptr;
    QPushButton *m_cmdSiteName = nullptr;
    QList<QPushButton *> m_cmdLoginData;
    QPushButton *m_chkIDHide = nullptr;
    QPushButton *m_cmdOpenSite = nullptr;
    QPushButton *m_cmdGetAutoSet = nullptr;
    QPushButton *m_cmdRndStr = nullptr;
    QPushButton *m_cmdSerchSiteInfo = nullptr;
};
