#pragma once

#include <QPoint>

#include <memory>

class QMimeData;
class QWidget;

// Drags out of a web view with the mouse, as a user would, and returns a copy of what
// the engine's drag carried (every format). The platform of the tests ends the drag at
// once, so the copy is taken while the engine's drag object still exists; nullptr when
// the page started no drag.
std::unique_ptr<QMimeData> DragOutOfPage(QWidget *pageWidget, const QPoint &from);

// Delivers a drag's enter and drop to the widget, as Qt does when a drag ends over it;
// true when the widget took both.
bool DropOn(QWidget *target, const QMimeData &data);
