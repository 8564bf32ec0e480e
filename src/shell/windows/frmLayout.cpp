#include "shell/windows/frmLayout.h"

#include "shell/mainlayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString PatternLetters = QStringLiteral("ABCDEF");
const QString CurrentMark = QStringLiteral("→\u3000");
const QSize PreviewSize(200, 150);

QString buttonText(int pattern)
{
    return QObject::tr("パターン") + PatternLetters[pattern];
}

void drawPane(QPainter &painter, const MainLayout::Place &place, const QColor &colour, const QString &label)
{
    if (!place.visible || place.rect.isEmpty())
        return;
    painter.fillRect(place.rect, colour);
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(place.rect.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawText(place.rect.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, label);
}

} // namespace

frmLayout::frmLayout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLayout"));
    setWindowTitle(tr("画面レイアウト"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(14);
    for (int pattern = 0; pattern < 6; ++pattern) {
        auto *picture = new QLabel;
        picture->setObjectName(QStringLiteral("picPattern(%1)").arg(pattern));
        picture->setPixmap(DrawPreview(pattern, PreviewSize));
        picture->setFrameShape(QFrame::Box);
        auto *button = new QPushButton(buttonText(pattern));
        button->setObjectName(QStringLiteral("cmdPattern(%1)").arg(pattern));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, pattern] {
            m_chosen = pattern;
            accept();
        });
        m_cmdPattern[pattern] = button;
        auto *cell = new QVBoxLayout;
        cell->addWidget(picture, 0, Qt::AlignHCenter);
        cell->addWidget(button);
        grid->addLayout(cell, pattern / 3, pattern % 3);
    }
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

int frmLayout::GetEdit(int pattern)
{
    for (int i = 0; i < 6; ++i)
        m_cmdPattern[i]->setText(i == pattern ? CurrentMark + buttonText(i) : buttonText(i));
    if (pattern >= 0 && pattern < 6)
        m_cmdPattern[pattern]->setFocus();
    m_chosen = -1;
    return exec() == QDialog::Accepted ? m_chosen : -1;
}

QPixmap frmLayout::DrawPreview(int pattern, const QSize &size)
{
    const int toolbar = size.height() / 10;
    MainLayout::Input in;
    in.pattern = MainLayout::Pattern(pattern);
    in.leftShown = in.bottomShown = in.rightShown = in.tabShown = true;
    in.clientWidth = size.width();
    in.clientHeight = size.height();
    in.top = toolbar;
    in.leftWidth = size.width() * 27 / 100;
    in.rightWidth = size.width() * 24 / 100;
    in.bottomHeight = size.height() * 24 / 100;
    in.bar = 1;
    in.tabHeight = size.height() / 8;
    const MainLayout::Output out = MainLayout::Arrange(in);

    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPixelSize(qMax(8, size.height() / 14));
    painter.setFont(font);
    const QColor listColour(235, 80, 80);
    drawPane(painter, {QRect(0, 0, size.width(), toolbar), true}, QColor(120, 200, 120), tr("メニューバー・ツールバー"));
    drawPane(painter, out.left, QColor(250, 230, 90), tr("お気に入りメニューなど"));
    drawPane(painter, out.bottom, QColor(150, 215, 140), tr("サイト情報"));
    drawPane(painter, out.centre, QColor(110, 150, 230), tr("ブラウザ表示"));
    drawPane(painter, out.right, listColour, tr("開いている画面リスト"));
    drawPane(painter, out.tabStrip, listColour, tr("開いている画面リスト"));
    return pixmap;
}
