// Resizing the main window's panes: 100 LayOutMainWindow calls with 20 browser windows
// open, against 100 passes of plain QWidget::setGeometry that put the same widgets at
// the same places, measured in the same run. Each pass moves the left pane's edge
// between two widths, so that the panes, the browser area and its current window all
// change size every time, as when the user drags a bar or resizes the window.
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmMain.h"
#include "shell/windows/mainpanes.h"
#include "support/windows/mainwindowfixture.h"
#include "support/windows/webenginetest.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <algorithm>
#include <limits>
#include <cstdio>

namespace {

constexpr int Windows = 20;
constexpr int Calls = 100;
constexpr int Rounds = 7;
constexpr double Goal = 3.0;
const double LeftWidths[2] = {2760, 3600}; // twips

struct Placement
{
    QWidget *widget;
    QRect rect;
    bool visible;
};

// Every widget the layout places, wherever it puts them at the current pane sizes.
QList<Placement> snapshot(MainPanes *panes)
{
    QList<Placement> placements;
    for (QWidget *child : panes->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        placements.append({child, child->geometry(), !child->isHidden()});
    QWidget *left = panes->findChild<QWidget *>(QStringLiteral("fraLeftArea"));
    for (QWidget *child : left->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        placements.append({child, child->geometry(), !child->isHidden()});
    return placements;
}

void setWidth(MainPanes *panes, double leftWidth)
{
    panes->setPaneSizes(leftWidth, panes->bottomHeight(), panes->rightWidth());
}

qint64 timeLayOut(frmMain *main)
{
    QElapsedTimer timer;
    timer.start();
    for (int call = 0; call < Calls; ++call) {
        setWidth(main->panes(), LeftWidths[call % 2]);
        main->LayOutMainWindow();
    }
    return timer.nsecsElapsed();
}

qint64 timeSetGeometry(const QList<Placement> (&placements)[2])
{
    QElapsedTimer timer;
    timer.start();
    for (int call = 0; call < Calls; ++call)
        for (const Placement &p : placements[call % 2])
            if (p.visible)
                p.widget->setGeometry(p.rect);
    return timer.nsecsElapsed();
}

bool openBrowserWindows(frmMain *main, int count)
{
    while (main->browserWindows().CountBrowserWindows() < count) {
        main->browserWindows().OpenAddress(QStringLiteral("about:blank"), true);
        QSignalSpy loaded(main->browserWindows().browserWindow(main->browserWindows().CurrentWindow()), &BrowserWindow::DocumentComplete);
        if (!loaded.wait(15000))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    WebEngineTest::prepareEnvironment();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    MainWindowFixture fixture;
    ScriptedUi ui;
    if (!fixture.createUser())
        return 2;
    fixture.showAreasAtStart();
    fixture.installUi(ui);
    if (!fixture.openWindow() || !openBrowserWindows(fixture.window(), Windows)) {
        std::fprintf(stderr, "the main window or its browser windows did not open\n");
        return 2;
    }
    frmMain *main = fixture.window();
    main->resize(1200, 800);
    QCoreApplication::processEvents();

    QList<Placement> placements[2];
    for (int i = 0; i < 2; ++i) {
        setWidth(main->panes(), LeftWidths[i]);
        main->LayOutMainWindow();
        placements[i] = snapshot(main->panes());
    }

    // Alternating rounds; the best of each, so that a busy machine spoils neither side.
    qint64 bestLayOut = std::numeric_limits<qint64>::max();
    qint64 bestBaseline = std::numeric_limits<qint64>::max();
    for (int round = 0; round < Rounds; ++round) {
        bestBaseline = std::min(bestBaseline, timeSetGeometry(placements));
        bestLayOut = std::min(bestLayOut, timeLayOut(main));
    }
    const double ratio = double(bestLayOut) / double(bestBaseline);
    std::printf("%d browser windows, %d calls, best of %d rounds\n", main->browserWindows().CountBrowserWindows(), Calls, Rounds);
    std::printf("plain setGeometry passes (baseline): %8.2f ms\n", bestBaseline / 1e6);
    std::printf("LayOutMainWindow calls:              %8.2f ms\n", bestLayOut / 1e6);
    std::printf("ratio: %.2f (goal <= %.1f)\n", ratio, Goal);
    return ratio <= Goal ? 0 : 1;
}
