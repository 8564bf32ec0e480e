#pragma once

#include "siteinfo/autoinput.h"
#include "tree/sitebookhost.h"

#include <QWidget>

#include <functional>

class BrowserPage;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SiteStore;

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

    SiteInfoPanel(Mode mode, SiteBookHost &host, QWidget *parent = nullptr);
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
    // the user filled by hand in the page (the host's current page).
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

    // Whether the shown site's auto-input can be replayed (the toolbar button tcmdIDPass):
    // it has a pattern, or the main window's analysis has just registered one.
    bool autoInputReady() const { return m_autoInputReady; }

signals:
    // cmdSerchSiteInfo (simple mode): find the registered site of the served page.
    void lookupRequested();
    // The panel decided whether auto-input is ready (on every site shown and after an
    // analysis in the main window).
    void autoInputReadyChanged(bool ready);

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
    void setAutoInputReady(bool ready);

    Mode m_mode;
    SiteBookHost &m_host;
    std::function<void()> m_applyAutoInput;
    bool m_autoInputReady = false;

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
