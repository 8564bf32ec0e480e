#include "shell/windows/frmOption.h"

#include "app/inifile.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Section = QStringLiteral("Setting");
constexpr int ReadSize = 5;
}

frmOption::frmOption(const QString &settingsPath, QWidget *parent) : QDialog(parent), m_settingsPath(settingsPath)
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(tr("オプション"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(addOption(0, QStringLiteral("Beep"), tr("『クリップボード』にデータが入った時のBeep音を消す")));
    layout->addWidget(addOption(1, QStringLiteral("FayvCK"), tr("お気に入りをクリックしたら、新しいウィンドウで開く")));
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

QCheckBox *frmOption::addOption(int index, const QString &key, const QString &caption)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QStringLiteral("chkOption(%1)").arg(index));
    box->setChecked(IniFlag(ReadIniValue(Section, key, ReadSize, m_settingsPath)));
    connect(box, &QCheckBox::clicked, this, [this, key](bool ticked) {
        WriteIniValue(Section, key, ticked ? QStringLiteral("1") : QStringLiteral("0"), m_settingsPath);
    });
    return box;
}
