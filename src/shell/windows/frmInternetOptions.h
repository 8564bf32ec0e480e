#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QWebEngineProfile;

// "インターネットオプション": the home page the home button opens, and deleting the
// browsing data of the user's web profile (cache, cookies, history).
class frmInternetOptions : public QDialog
{
    Q_OBJECT

public:
    frmInternetOptions(const QString &currentAddress, QWebEngineProfile *profile,
                       std::function<void()> clearHistories, QWidget *parent = nullptr);

    // Deletes what the ticked boxes name.
    void DeleteBrowsingData();
    // Keeps the home page.
    void accept() override;

private:
    QWidget *createHomePageGroup();
    QWidget *createBrowsingDataGroup();

    QString m_currentAddress;
    QWebEngineProfile *m_profile;
    std::function<void()> m_clearHistories;
    QLineEdit *m_txtHomePage = nullptr;
    QCheckBox *m_chkCache = nullptr;
    QCheckBox *m_chkCookies = nullptr;
    QCheckBox *m_chkHistory = nullptr;
};
