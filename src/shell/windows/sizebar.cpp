#include "shell/windows/sizebar.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor DraggingColour(64, 64, 64);

} // namespace

SizeBar::SizeBar(Qt::Orientation movesAlong, const QString &name, QWidget *parent)
    : QWidget(parent), m_axis(movesAlong)
{
    setObjectName(name);
    setCursor(movesAlong == Qt::Horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int SizeBar::along(const QPointF &point) const
{
    return qRound(m_axis == Qt::Horizontal ? point.x() : point.y());
}

void SizeBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    raise(); // stays visible over the panes it crosses
    update();
}

void SizeBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const int offset = along(event->position());
    if (m_axis == Qt::Horizontal)
        move(x() + offset, y());
    else
        move(x(), y() + offset);
}

void SizeBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    update();
    emit released(along(mapToParent(event->position())));
}

void SizeBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_dragging ? DraggingColour : palette().color(QPalette::Button));
}
