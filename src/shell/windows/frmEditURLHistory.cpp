/*
 * A dialog that edits the address-bar history file as plain text. Reload fills the text box from
 * the file, Save writes the box back as it stands, and Close accepts the dialog. The buttons sit
 * in a row at fixed positions, and resizeEvent lays out the text box by hand.
 */
#include "shell/windows/frmEditURLHistory.h"

#include "app/uiservices.h"
#include "app/historyfile.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr int Margin = 8;
constexpr int ButtonWidth = 100;
constexpr int ButtonHeight = 28;
}

frmEditURLHistory::frmEditURLHistory(const QString &historyPath, QWidget *parent)
    : QDialog(parent), m_path(historyPath)
{
    setObjectName(QStringLiteral("frmEditURLHistory"));
    setWindowTitle(tr("アドレスバーの履歴編集"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    connect(addButton(QStringLiteral("cmdSave"), tr("保存(&S)"), Margin), &QPushButton::clicked,
            this, &frmEditURLHistory::Save);
    // Each left edge is one margin past the previous button: 8, 116 and 224 pixels.
    connect(addButton(QStringLiteral("cmdReload"), tr("再読込み(&R)"), 2 * Margin + ButtonWidth),
            &QPushButton::clicked, this, &frmEditURLHistory::Reload);
    connect(addButton(QStringLiteral("cmdClose"), tr("閉じる(&C)"), 3 * Margin + 2 * ButtonWidth),
            &QPushButton::clicked, this, &QDialog::accept);

    m_txtURLList = new QPlainTextEdit(this);
    m_txtURLList->setObjectName(QStringLiteral("txtURLList"));
    m_txtURLList->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtURLList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtURLList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The top sits one margin below the buttons: 2×8+28 = 44.
    m_txtURLList->move(Margin, 2 * Margin + ButtonHeight);

    resize(560, 420);
    Reload();
}

QPushButton *frmEditURLHistory::addButton(const QString &name, const QString &caption, int left)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Focus alone never makes a button the default, so Enter does not press Save by accident.
    button->setAutoDefault(false);
    button->setGeometry(left, Margin, ButtonWidth, ButtonHeight);
    return button;
}

void frmEditURLHistory::Save()
{
    HistoryFile::writeText(m_path, m_txtURLList->toPlainText());
    // The beep is the only sign that the save ran.
    ui().beep();
}

void frmEditURLHistory::Reload()
{
    // With no file, the box keeps whatever it holds.
    if (QFile::exists(m_path))
        m_txtURLList->setPlainText(HistoryFile::readAll(m_path).join(QLatin1Char('\n')));
}

void frmEditURLHistory::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The text box keeps its place and fills the rest, with its left margin all round.
    const QPoint at = m_txtURLList->pos();
    // At 560×420 the box at (8,44) gets 560−16 = 544 by 420−44−8 = 368. qMax keeps a very small
    // dialog from passing a negative size.
    m_txtURLList->resize(qMax(0, width() - 2 * at.x()), qMax(0, height() - at.y() - at.x()));
}
