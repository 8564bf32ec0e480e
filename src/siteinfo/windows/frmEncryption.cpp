#include "siteinfo/windows/frmEncryption.h"

#include "app/uiservices.h"
#include "siteinfo/randomstring.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *makeButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

frmEncryption::frmEncryption(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEncryption"));
    setWindowTitle(tr("ランダム文字列の作成"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *hint = new QLabel(tr("ユーザーIDやパスワードの文字を自動で作成します"), this);
    hint->setObjectName(QStringLiteral("lblFree(5)"));
    QPushButton *generate = makeButton(QStringLiteral("cmdAutoPass"), tr("ランダム文字自動生成"), this);
    m_txtAutoPass = new QLineEdit(this);
    m_txtAutoPass->setObjectName(QStringLiteral("txtAutoPass"));
    m_txtAutoPass->setAlignment(Qt::AlignCenter);
    QPushButton *copy = makeButton(QStringLiteral("Command2"), tr("クリップボードにコピー"), this);
    QPushButton *close = makeButton(QStringLiteral("Command1"), tr("閉じる"), this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(generate);
    layout->addWidget(m_txtAutoPass);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(generate, &QPushButton::clicked, this, &frmEncryption::MakeProposal);
    connect(copy, &QPushButton::clicked, this, &frmEncryption::CopyProposal);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    MakeProposal();
}

void frmEncryption::MakeProposal()
{
    m_txtAutoPass->setText(RandomString::MakeProposal());
}

void frmEncryption::CopyProposal()
{
    ui().clearClipboard();
    ui().setClipboardText(m_txtAutoPass->text());
}
