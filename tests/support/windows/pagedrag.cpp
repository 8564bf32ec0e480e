#include "support/windows/pagedrag.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>

namespace {

// The engine hands its QDrag to Qt, which deletes it later; the copy is made when the
// deletion is announced.
class DragCopier : public QObject
{
public:
    std::unique_ptr<QMimeData> copy;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::DeferredDelete || copy)
            return false;
        const auto *drag = qobject_cast<QDrag *>(watched);
        if (!drag || !drag->mimeData())
            return false;
        copy = std::make_unique<QMimeData>();
        for (const QString &format : drag->mimeData()->formats())
            copy->setData(format, drag->mimeData()->data(format));
        return false;
    }
};

} // namespace

namespace {

// One press, a run of moves and a release.
void dragGesture(QWidget *pageWidget, const QPoint &from, const DragCopier &copier)
{
    QTest::mousePress(pageWidget, Qt::LeftButton, {}, from);
    QTest::qWait(100); // the renderer sees the press before the moves
    for (int step = 1; step <= 12 && !copier.copy; ++step) {
        const QPointF at = from + QPointF(step * 8, step * 4);
        QMouseEvent move(QEvent::MouseMove, at, pageWidget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pageWidget, &move);
        QTest::qWait(40);
    }
    (void)QTest::qWaitFor([&] { return bool(copier.copy); }, 3000);
    QTest::mouseRelease(pageWidget, Qt::LeftButton, {}, from + QPoint(96, 48));
}

} // namespace

std::unique_ptr<QMimeData> DragOutOfPage(QWidget *pageWidget, const QPoint &from)
{
    DragCopier copier;
    qApp->installEventFilter(&copier);
    // A busy machine can make the engine miss a gesture; a user would simply try again.
    for (int attempt = 0; attempt < 3 && !copier.copy; ++attempt)
        dragGesture(pageWidget, from, copier);
    qApp->removeEventFilter(&copier);
    return std::move(copier.copy);
}

bool DropOn(QWidget *target, const QMimeData &data)
{
    const QPoint centre = target->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}
