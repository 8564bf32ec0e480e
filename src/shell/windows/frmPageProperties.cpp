#include "shell/windows/frmPageProperties.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *valueLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // page titles are not ours to render
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    label->setMinimumWidth(320);
    return label;
}

} // namespace

frmPageProperties::frmPageProperties(const PageProperties &properties, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPageProperties"));
    setWindowTitle(tr("プロパティ"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *form = new QFormLayout;
    form->addRow(tr("タイトル:"), valueLabel(QStringLiteral("lblTitle"), properties.title));
    form->addRow(tr("アドレス (URL):"), valueLabel(QStringLiteral("lblAddress"), properties.address));
    form->addRow(tr("種類:"), valueLabel(QStringLiteral("lblType"), properties.contentType));
    form->addRow(tr("サイズ:"), valueLabel(QStringLiteral("lblSize"), properties.sizeText()));
    form->addRow(tr("エンコード:"), valueLabel(QStringLiteral("lblEncoding"), properties.encoding));
    form->addRow(tr("更新日時:"), valueLabel(QStringLiteral("lblModified"), properties.lastModified));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}
