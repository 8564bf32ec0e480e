#pragma once

#include <QWidget>

// A size bar between a pane and the centre: the sizing pointer over it, dark grey while
// it is dragged, following the pointer, and on release the position the pane's edge
// should move to (the bar's position plus the pointer's offset inside it, in the
// parent's coordinates).
class SizeBar : public QWidget
{
    Q_OBJECT

public:
    SizeBar(Qt::Orientation movesAlong, const QString &name, QWidget *parent);

    bool dragging() const { return m_dragging; }

signals:
    void released(int position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int along(const QPointF &point) const;

    const Qt::Orientation m_axis;
    bool m_dragging = false;
};
