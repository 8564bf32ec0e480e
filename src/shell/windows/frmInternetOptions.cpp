#include "shell/windows/frmInternetOptions.h"

#include "app/uiservices.h"
#include "shell/endpoints.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace {

QPushButton *namedButton(const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QCheckBox *namedCheckBox(const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    box->setChecked(true);
    return box;
}

} // namespace

frmInternetOptions::frmInternetOptions(const QString &currentAddress, QWebEngineProfile *profile,
                                       std::function<void()> clearHistories, QWidget *parent)
    : QDialog(parent), m_currentAddress(currentAddress), m_profile(profile),
      m_clearHistories(std::move(clearHistories))
{
    setObjectName(QStringLiteral("frmInternetOptions"));
    setWindowTitle(tr("インターネットオプション"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &frmInternetOptions::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createHomePageGroup());
    layout->addWidget(createBrowsingDataGroup());
    layout->addWidget(buttons);
    resize(480, sizeHint().height());
}

QWidget *frmInternetOptions::createHomePageGroup()
{
    auto *group = new QGroupBox(tr("ホームページ"));
    m_txtHomePage = new QLineEdit(Endpoints::homePage());
    m_txtHomePage->setObjectName(QStringLiteral("txtHomePage"));
    QPushButton *useCurrent = namedButton(QStringLiteral("cmdUseCurrent"), tr("現在のページを使用(&C)"));
    useCurrent->setEnabled(!m_currentAddress.isEmpty());
    connect(useCurrent, &QPushButton::clicked, this, [this] { m_txtHomePage->setText(m_currentAddress); });
    QPushButton *useDefault = namedButton(QStringLiteral("cmdUseDefault"), tr("標準設定(&F)"));
    connect(useDefault, &QPushButton::clicked, this, [this] { m_txtHomePage->setText(Endpoints::startPage()); });

    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(useCurrent);
    row->addWidget(useDefault);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_txtHomePage);
    layout->addLayout(row);
    return group;
}

QWidget *frmInternetOptions::createBrowsingDataGroup()
{
    auto *group = new QGroupBox(tr("閲覧の履歴"));
    m_chkCache = namedCheckBox(QStringLiteral("chkCache"), tr("インターネット一時ファイル（キャッシュ）"));
    m_chkCookies = namedCheckBox(QStringLiteral("chkCookies"), tr("Cookie"));
    m_chkHistory = namedCheckBox(QStringLiteral("chkHistory"), tr("履歴"));
    QPushButton *remove = namedButton(QStringLiteral("cmdDelete"), tr("削除(&D)"));
    connect(remove, &QPushButton::clicked, this, &frmInternetOptions::DeleteBrowsingData);

    auto *layout = new QVBoxLayout(group);
    layout->addWidget(m_chkCache);
    layout->addWidget(m_chkCookies);
    layout->addWidget(m_chkHistory);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(remove);
    layout->addLayout(row);
    return group;
}

void frmInternetOptions::DeleteBrowsingData()
{
    if (m_profile && m_chkCache->isChecked())
        m_profile->clearHttpCache();
    if (m_profile && m_chkCookies->isChecked())
        m_profile->cookieStore()->deleteAllCookies();
    if (m_clearHistories && m_chkHistory->isChecked())
        m_clearHistories();
    ui().messageBox(tr("閲覧の履歴を削除しました。"), windowTitle(), UiServices::Icon::Information);
}

void frmInternetOptions::accept()
{
    Endpoints::setHomePage(m_txtHomePage->text());
    QDialog::accept();
}
