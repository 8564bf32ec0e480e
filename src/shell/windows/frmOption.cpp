#include "shell/windows/frmOption.h"

#include "app/usersettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmOption::frmOption(const QString &settingsPath, QWidget *parent) : QDialog(parent), m_settingsPath(settingsPath)
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(tr("オプション"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(addOption(0, Settings::NoCopyBeep, tr("『クリップボード』にデータが入った時のBeep音を消す")));
    layout->addWidget(addOption(1, Settings::SiteClickNewWindow, tr("お気に入りをクリックしたら、新しいウィンドウで開く")));
    auto *close = new QPushButton(tr("閉じる"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QCheckBox *frmOption::addOption(int index, const FlagSetting &setting, const QString &caption)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QStringLiteral("chkOption(%1)").arg(index));
    box->setChecked(UserSettings(m_settingsPath).flag(setting));
    connect(box, &QCheckBox::clicked, this,
            [this, &setting](bool ticked) { UserSettings(m_settingsPath).setFlag(setting, ticked); });
    return box;
}
