#include "shell/windows/statusstrip.h"

#include "app/windows/imagelist.h"
#include "app/windows/twips.h"
#include "shell/windows/browserwindows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

StatusStrip::StatusStrip(BrowserWindows &windows, QWidget *parent) : QWidget(parent)
{
    m_imgSecurlockIcon = new QLabel;
    m_imgSecurlockIcon->setObjectName(QStringLiteral("imgSecurlockIcon"));
    m_imgSecurlockIcon->setPixmap(ImageList::icon(ImageList::SecureLock).pixmap(16, 16));
    m_imgSecurlockIcon->setToolTip(tr("保護された通信"));
    m_imgSecurlockIcon->hide();
    m_prgWebLoading = new QProgressBar;
    m_prgWebLoading->setObjectName(QStringLiteral("prgWebLoading"));
    m_prgWebLoading->setTextVisible(false);
    m_prgWebLoading->setMaximumWidth(TwipsToPixels(1500));
    m_prgWebLoading->setMaximumHeight(TwipsToPixels(200));
    m_txtWebStatus = new QLineEdit;
    m_txtWebStatus->setObjectName(QStringLiteral("txtWebStatus"));
    m_txtWebStatus->setReadOnly(true);
    m_txtWebStatus->setFrame(false);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->addWidget(m_imgSecurlockIcon);
    layout->addWidget(m_prgWebLoading);
    layout->addWidget(m_txtWebStatus, 1);

    connect(&windows, &BrowserWindows::statusTextChanged, m_txtWebStatus, &QLineEdit::setText);
    connect(&windows, &BrowserWindows::progressChanged, this, &StatusStrip::showProgress);
    connect(&windows, &BrowserWindows::secureLockChanged, this, &StatusStrip::showSecureLock);
}

void StatusStrip::showSecureLock(bool secure)
{
    m_imgSecurlockIcon->setVisible(secure);
}

void StatusStrip::showStatusText(const QString &text)
{
    m_txtWebStatus->setText(text);
}

QWidget *StatusStrip::focusParking() const
{
    return m_txtWebStatus;
}

void StatusStrip::showProgress(int progress, int maximum)
{
    m_prgWebLoading->setMaximum(maximum);
    m_prgWebLoading->setValue(qBound(0, progress, maximum));
}
