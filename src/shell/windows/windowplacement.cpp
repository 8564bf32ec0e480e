#include "shell/windows/windowplacement.h"

#include "shell/panesizes.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

QRect availableArea(const QWidget *window)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// Once the window manager has framed the window, the frame too must fit the screen.
void fitFrameOnScreen(QWidget *window)
{
    const QRect area = availableArea(window);
    const QRect frame = window->frameGeometry();
    const QSize overflow = (frame.size() - area.size()).expandedTo(QSize(0, 0));
    if (!overflow.isNull())
        window->resize(window->size() - overflow);
    QRect fitted(window->frameGeometry().topLeft(), frame.size() - overflow);
    fitted.moveRight(qMin(fitted.right(), area.right()));
    fitted.moveBottom(qMin(fitted.bottom(), area.bottom()));
    fitted.moveLeft(qMax(fitted.left(), area.left()));
    fitted.moveTop(qMax(fitted.top(), area.top()));
    if (fitted.topLeft() != frame.topLeft())
        window->move(fitted.topLeft());
}

// Waits for the window's first exposure, then fits it and maximises it when asked. The
// native window is the one the widget has when it is shown.
class PlacementOnMap : public QObject
{
public:
    PlacementOnMap(QWidget *window, bool maximised) : QObject(window), m_window(window), m_maximised(maximised)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && m_window->windowHandle()) {
            m_window->removeEventFilter(this);
            m_window->windowHandle()->installEventFilter(this);
        } else if (watched != m_window && event->type() == QEvent::Expose && m_window
                   && m_window->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            place();
        }
        return false;
    }

private:
    void place()
    {
        QPointer<QWidget> window = m_window;
        const bool maximised = m_maximised;
        deleteLater();
        if (maximised)
            window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        else
            fitFrameOnScreen(window);
    }

    QPointer<QWidget> m_window;
    bool m_maximised;
};

} // namespace

void PrepareSavedPlacement(QWidget *window, const QSize &savedClientSize, bool maximised)
{
    const QRect normal = PaneSizes::FitToScreen(savedClientSize, availableArea(window));
    window->resize(normal.size());
    window->move(normal.topLeft());
    new PlacementOnMap(window, maximised);
}
