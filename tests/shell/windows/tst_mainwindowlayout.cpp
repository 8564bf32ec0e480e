/*
 * Tests how frmMain lays out its panes from the FormSize and LeftArea INI keys, checking which
 * widgets are visible and how the pane edges line up for each layout type. One window is opened in
 * initTestCase and shared by every slot, so each test first rewrites the keys it depends on and
 * then calls LayOutMainWindow or opens a new window. Toolbar actions, menu entries and panes are
 * looked up by object name, and each change is checked both on screen and in the INI file. Further
 * tests cover dragging a picture from a page into the image save panel, clamping the left bar to
 * its minimum, and saving window geometry on close.
 */
#include "app/inifile.h"
#include "app/modDecrear.h"
#include "app/windows/twips.h"
#include "shell/panesizes.h"
#include "shell/windows/browserwindow.h"
#include "shell/windows/browserwindows.h"
#include "shell/windows/frmMain.h"
#include "shell/windows/imagesavepanel.h"
#include "shell/windows/mainpanes.h"
#include "shell/windows/mainwindowlayout.h"
#include "support/windows/mainwindowfixture.h"
#include "support/windows/pagedrag.h"
#include "support/windows/webenginetest.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Geometry relations named after what a user sees.
enum class Rel {
    LeftReachesBottom,     // the left pane reaches the window's bottom
    LeftStopsAtBottomBar,  // the left pane ends at the bottom pane's bar
    LeftUnderToolbar,      // the left pane starts right under the toolbar
    LeftUnderTabStrip,     // the left pane starts under the tab strip
    BottomFullWidth,       // the bottom pane spans the whole width
    BottomFromLeftBar,     // the bottom pane starts at the left bar and runs to the right edge
    BottomStopsAtRightBar, // the bottom pane ends at the right pane's bar
    RightEndsAtBottomBar,  // the right pane ends at the bottom pane's bar
    RightReachesBottom,    // the right pane reaches the window's bottom
    TabsFullWidth,         // the tab strip spans the whole width
    TabsOverCentre,        // the tab strip lies exactly over the browser area
};

// The four areas the FormSize keys ask for, in the order left, bottom, right and tab strip;
// setPanes writes each one as "1" or "0".
struct Shown
{
    bool left, bottom, right, tabs;
};

// These edges are one past the last pixel, so a pane that ends where another begins has rightEdge
// equal to the other's x; for example, x 10 and width 20 give 30.
int rightEdge(const QRect &r) { return r.x() + r.width(); }
int bottomEdge(const QRect &r) { return r.y() + r.height(); }

// Encodes a solid-colour image as PNG bytes in memory, so the drag test can serve it and compare
// the saved file byte for byte.
QByteArray png(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Registers these types so QFETCH can carry Shown values and relation lists in the data-driven
// patterns rows.
Q_DECLARE_METATYPE(Shown)
Q_DECLARE_METATYPE(QList<Rel>)

class TestMainWindowLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindowFixture> m_fixture;
    // Installed into the fixture once in initTestCase, before the window opens.
    ScriptedUi m_ui;
    // A QPointer reads null once the window is destroyed, which startAndSaveGeometry waits for
    // after closing it.
    QPointer<frmMain> m_main;

    // Every INI read and write in these tests goes to the fixture's settings file, which the
    // window's layout reads and writes.
    QString settings() const { return m_fixture->settingsPath(); }
    void set(const char *section, const char *key, const QString &value)
    {
        WriteIniValue(QLatin1String(section), QLatin1String(key), value, settings());
    }
    QString get(const char *section, const char *key) const
    {
        return ReadIniValue(QLatin1String(section), QLatin1String(key), 10, settings());
    }
    // Panes are found by object name anywhere under the main window, so these tests depend on
    // those names, including array-style names such as picAreaClose(1).
    QWidget *pane(const char *name) const { return m_main->findChild<QWidget *>(QLatin1String(name)); }
    // Geometry is in parent coordinates, and holds compares it with the rect of panes(), which it
    // treats as the client area.
    QRect rect(const char *name) const { return pane(name)->geometry(); }
    // Toolbar buttons and menu entries are both QActions found by object name; the two helpers
    // differ only in what the caller passes.
    QAction *toolbarAction(const char *key) const { return m_main->findChild<QAction *>(QLatin1String(key)); }
    QAction *menuEntry(const char *name) const { return m_main->findChild<QAction *>(QLatin1String(name)); }

    // Writes the layout type, the four area switches and the left pane's saved page, which
    // defaults to "2", the page that shows treList. Nothing changes on screen until
    // LayOutMainWindow runs or a new window reads the keys.
    void setPanes(const QString &type, Shown shown, const QString &page = QStringLiteral("2"))
    {
        set("FormSize", "Type", type);
        set("FormSize", "LeftArea", shown.left ? "1" : "0");
        set("FormSize", "BottomArea", shown.bottom ? "1" : "0");
        set("FormSize", "RightArea", shown.right ? "1" : "0");
        set("FormSize", "CenterAreaTab", shown.tabs ? "1" : "0");
        set("LeftArea", "Stste", page);
    }

    // Keeps m_main pointing at the fixture's current window, and returns a bool so callers can
    // wrap the call in QVERIFY.
    bool openWindow()
    {
        if (!m_fixture->openWindow())
            return false;
        m_main = m_fixture->window();
        return true;
    }

    // Tests one relation against the current geometry. The client rect belongs to the panes
    // widget, so its height and width serve as the bottom and right edges that every pane is
    // compared with.
    bool holds(Rel rel) const
    {
        const QRect client = m_main->panes()->rect();
        switch (rel) {
        case Rel::LeftReachesBottom:
            return bottomEdge(rect("fraLeftArea")) == client.height();
        case Rel::LeftStopsAtBottomBar:
            return bottomEdge(rect("fraLeftArea")) == rect("fraBottomAreaSizeBar").y();
        case Rel::LeftUnderToolbar:
            // Both the left pane's top and the panes widget's origin are mapped into window
            // coordinates, so this check holds exactly when the pane's y is 0 in panes()
            // coordinates.
            return m_main->panes()->mapTo(m_main, rect("fraLeftArea").topLeft()).y()
                   == m_main->panes()->mapTo(m_main, QPoint(0, 0)).y();
        case Rel::LeftUnderTabStrip:
            return rect("fraLeftArea").y() == bottomEdge(rect("fraTabStrip"));
        case Rel::BottomFullWidth:
            return rect("fraBottomArea").x() == 0 && rect("fraBottomArea").width() == client.width();
        case Rel::BottomFromLeftBar:
            return rect("fraBottomArea").x() == rightEdge(rect("fraLeftAreaSizeBar"))
                   && rightEdge(rect("fraBottomArea")) == client.width();
        case Rel::BottomStopsAtRightBar:
            return rightEdge(rect("fraBottomArea")) == rect("fraRightAreaSizeBar").x();
        case Rel::RightEndsAtBottomBar:
            return bottomEdge(rect("fraRightArea")) == rect("fraBottomAreaSizeBar").y();
        case Rel::RightReachesBottom:
            return bottomEdge(rect("fraRightArea")) == client.height();
        case Rel::TabsFullWidth:
            return rect("fraTabStrip").x() == 0 && rect("fraTabStrip").width() == client.width();
        case Rel::TabsOverCentre:
            return rect("fraTabStrip").x() == rect("fraCenterArea").x()
                   && rect("fraTabStrip").width() == rect("fraCenterArea").width();
        }
        // Reached only for a value outside the enum.
        return false;
    }

private slots:
    // Runs once: the user, the server and the scripted UI are set up before the window opens, and
    // that single window serves every test below.
    void initTestCase()
    {
        m_fixture = std::make_unique<MainWindowFixture>();
        QVERIFY(m_fixture->createUser());
        m_fixture->showAreasAtStart();
        QVERIFY(m_fixture->startServer());
        m_fixture->installUi(m_ui);
        QVERIFY(openWindow());
    }

    void cleanupTestCase() { m_fixture.reset(); }

    // Type "0" to "5" are patterns A to F, as the row names give them. Each row lists only the
    // relations that set its pattern apart, and the row with type "9" checks that an unknown type
    // is laid out like A.
    void patterns_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<Shown>("shown");
        QTest::addColumn<QList<Rel>>("relations");
        const Shown all{true, true, true, true};
        using R = Rel;
        QTest::newRow("A, all panes") << "0" << all
            << QList<Rel>{R::LeftReachesBottom, R::LeftUnderToolbar, R::RightEndsAtBottomBar, R::BottomFromLeftBar};
        QTest::newRow("B, all panes") << "1" << all
            << QList<Rel>{R::BottomFullWidth, R::LeftStopsAtBottomBar, R::RightEndsAtBottomBar};
        QTest::newRow("C, all panes") << "2" << all
            << QList<Rel>{R::RightReachesBottom, R::BottomStopsAtRightBar, R::LeftStopsAtBottomBar};
        QTest::newRow("C, right pane hidden") << "2" << Shown{true, true, false, true}
            << QList<Rel>{R::BottomFullWidth, R::LeftStopsAtBottomBar};
        QTest::newRow("D, all panes") << "3" << all
            << QList<Rel>{R::TabsFullWidth, R::LeftUnderTabStrip, R::LeftReachesBottom, R::BottomFromLeftBar};
        QTest::newRow("D, tab strip hidden") << "3" << Shown{true, true, true, false}
            << QList<Rel>{R::LeftUnderToolbar, R::LeftReachesBottom};
        QTest::newRow("E, all panes") << "4" << all
            << QList<Rel>{R::LeftReachesBottom, R::LeftUnderToolbar, R::BottomFromLeftBar, R::TabsOverCentre};
        QTest::newRow("F, all panes") << "5" << all
            << QList<Rel>{R::BottomFullWidth, R::LeftStopsAtBottomBar, R::TabsOverCentre};
        QTest::newRow("unknown type is A") << "9" << all
            << QList<Rel>{R::LeftReachesBottom, R::RightEndsAtBottomBar};
    }

    // For each row, writes the keys, reruns the layout, then checks the shown widgets, how far the
    // browser area extends and every relation the row lists.
    void patterns()
    {
        QFETCH(QString, type);
        QFETCH(Shown, shown);
        QFETCH(QList<Rel>, relations);
        setPanes(type, shown);
        m_main->LayOutMainWindow();
        // Types 3 to 5 are the tab-strip patterns; every other type, including the unknown 9,
        // falls among A to C.
        const bool tabPattern = type == QLatin1String("3") || type == QLatin1String("4") || type == QLatin1String("5");
        QCOMPARE(pane("fraLeftArea")->isVisible(), shown.left);
        QCOMPARE(pane("fraBottomArea")->isVisible(), shown.bottom);
        // A to C never show the tab strip and its close box, D to F never the right pane.
        QCOMPARE(pane("fraRightArea")->isVisible(), shown.right && !tabPattern);
        QCOMPARE(pane("fraRightAreaSizeBar")->isVisible(), shown.right && !tabPattern);
        QCOMPARE(pane("fraTabStrip")->isVisible(), shown.tabs && tabPattern);
        QCOMPARE(pane("picAreaClose(1)")->isVisible(), shown.tabs && tabPattern);
        // The frmMain queries must agree with the widgets: in a tab pattern RightAreaShown is
        // false even when RightArea is "1".
        QCOMPARE(m_main->RightAreaShown(), shown.right && !tabPattern);
        QCOMPARE(m_main->CenterAreaTabShown(), shown.tabs && tabPattern);
        // The browser area runs down to the status strip, which ends at the bottom bar
        // or the window's bottom.
        QCOMPARE(bottomEdge(rect("fraCenterArea")), rect("fraCenterBottom").y());
        // With the bottom pane hidden there is no bar to stop at, so the status strip runs down to
        // the panes widget's height.
        QCOMPARE(bottomEdge(rect("fraCenterBottom")),
                 shown.bottom ? rect("fraBottomAreaSizeBar").y() : m_main->panes()->height());
        // Checked only when a browser window exists: the current window must fill the centre area
        // exactly.
        if (BrowserWindow *current = m_main->browserWindows().browserWindow(m_main->browserWindows().CurrentWindow()))
            QCOMPARE(current->size(), pane("fraCenterArea")->size());
        // The failure message carries the relation's enum number, since Rel has no names at run
        // time.
        for (Rel rel : relations)
            QVERIFY2(holds(rel), qPrintable(QStringLiteral("relation %1").arg(int(rel))));
        // The tree is the left pane's page, and its toggle is pressed.
        QCOMPARE(pane("treList")->isVisible(), shown.left);
        QCOMPARE(toolbarAction("tchkLeftMenu2")->isChecked(), shown.left);
    }

    // The tchkLeftMenu2 and tchkLeftMenu4 toggles act like a radio group for the left pane's page:
    // pressing one writes its number to Stste, shows that page and releases the other toggle.
    void leftPagesFollowTheToggles()
    {
        setPanes(QStringLiteral("0"), Shown{true, true, true, true});
        m_main->LayOutMainWindow();
        toolbarAction("tchkLeftMenu4")->trigger();
        QCOMPARE(get("LeftArea", "Stste"), QStringLiteral("4"));
        QVERIFY(pane("fraLeftPicEdit")->isVisible());
        QVERIFY(!pane("treList")->isVisible());
        QVERIFY(toolbarAction("tchkLeftMenu4")->isChecked());
        QVERIFY(!toolbarAction("tchkLeftMenu2")->isChecked());
        // Releasing it closes the pane and writes both keys as "0".
        toolbarAction("tchkLeftMenu4")->trigger();
        QCOMPARE(get("LeftArea", "Stste"), QStringLiteral("0"));
        QCOMPARE(get("FormSize", "LeftArea"), QStringLiteral("0"));
        QVERIFY(!pane("fraLeftArea")->isVisible());
        // Pressing the tree toggle while the pane is closed reopens the pane on the tree page.
        toolbarAction("tchkLeftMenu2")->trigger();
        QVERIFY(pane("treList")->isVisible());
    }

    // Page "0" in Stste means no page. The layout therefore hides the left pane even though
    // LeftArea is "1", and writes LeftArea back as "0".
    void pageZeroClosesTheLeftPane()
    {
        setPanes(QStringLiteral("0"), Shown{true, true, true, true}, QStringLiteral("0"));
        m_main->LayOutMainWindow();
        QVERIFY(!pane("fraLeftArea")->isVisible());
        QCOMPARE(get("FormSize", "LeftArea"), QStringLiteral("0"));
    }

    // Uses pattern B; picAreaClose(0) is the left pane's close box, as the checks after the click
    // show.
    void closeBoxAndMenusShowAndHide()
    {
        setPanes(QStringLiteral("1"), Shown{true, true, true, true});
        m_main->LayOutMainWindow();
        QTest::mouseClick(static_cast<QAbstractButton *>(pane("picAreaClose(0)")), Qt::LeftButton);
        QVERIFY(!pane("fraLeftArea")->isVisible());
        QCOMPARE(get("FormSize", "LeftArea"), QStringLiteral("0"));
        QVERIFY(!toolbarAction("tchkLeftMenu2")->isChecked());
        // Ctrl+Q brings it back with the page it had.
        QCOMPARE(menuEntry("mnuLeftArea")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        // The menu entry toggles: the first trigger reopens the pane on the page Stste still
        // holds, and the second closes it again.
        menuEntry("mnuLeftArea")->trigger();
        QVERIFY(pane("treList")->isVisible());
        menuEntry("mnuLeftArea")->trigger();
        QVERIFY(!pane("fraLeftArea")->isVisible());
        // Ctrl+W flips the site information toggle and the bottom pane with it.
        QCOMPARE(menuEntry("mnuBottomArea")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
        // tchkSizeH starts pressed because setPanes wrote BottomArea as "1".
        QVERIFY(toolbarAction("tchkSizeH")->isChecked());
        menuEntry("mnuBottomArea")->trigger();
        QVERIFY(!toolbarAction("tchkSizeH")->isChecked());
        QVERIFY(!pane("fraBottomArea")->isVisible());
        QCOMPARE(get("FormSize", "BottomArea"), QStringLiteral("0"));
        menuEntry("mnuBottomArea")->trigger();
        QVERIFY(pane("fraBottomArea")->isVisible());
        // Ctrl+E flips the window list and, remembered for D to F, the tab strip.
        QCOMPARE(menuEntry("mnuRightArea")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        menuEntry("mnuRightArea")->trigger();
        QVERIFY(!pane("fraRightArea")->isVisible());
        QCOMPARE(get("FormSize", "RightArea"), QStringLiteral("0"));
        QCOMPARE(get("FormSize", "CenterAreaTab"), QStringLiteral("1")); // hidden in B, so it flips on
        // The window-list toolbar button turns the right pane back on, just as the menu entry
        // turned it off.
        toolbarAction("tdwnWinList")->trigger();
        QVERIFY(pane("fraRightArea")->isVisible());
    }

    // Starts with every area off and page "4", so picking a pattern must switch every area on and
    // reset the page.
    void choosingAPatternShowsEveryPane()
    {
        setPanes(QStringLiteral("0"), Shown{false, false, false, false}, QStringLiteral("4"));
        m_main->LayOutMainWindow();
        QStringList captions;
        // The chooser is modal, so the trigger below blocks in its event loop. This zero-delay
        // timer runs inside that loop: it waits for the dialog, records its caption and first
        // button text, then clicks cmdPattern(4). captions is captured by reference and read after
        // trigger returns.
        QTimer::singleShot(0, m_main, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QWidget *chooser = QApplication::activeModalWidget();
            captions << chooser->windowTitle() << chooser->findChild<QPushButton *>("cmdPattern(0)")->text();
            QTest::mouseClick(chooser->findChild<QPushButton *>("cmdPattern(4)"), Qt::LeftButton);
        });
        QCOMPARE(menuEntry("mnuLayout")->text(), QStringLiteral("画面レイアウトの変更(&V)"));
        menuEntry("mnuLayout")->trigger();
        QCOMPARE(captions, (QStringList{"画面レイアウト", "→\u3000パターンA"}));
        // Button 4 gives type "4", pattern E in the patterns rows, and the page returns to "2",
        // the tree.
        QCOMPARE(get("FormSize", "Type"), QStringLiteral("4"));
        QCOMPARE(get("LeftArea", "Stste"), QStringLiteral("2"));
        for (const char *key : {"LeftArea", "BottomArea", "RightArea", "CenterAreaTab"})
            QCOMPARE(get("FormSize", key), QStringLiteral("1"));
        QVERIFY(pane("treList")->isVisible());
        QVERIFY(pane("fraBottomArea")->isVisible());
        QVERIFY(pane("fraTabStrip")->isVisible());
        // E is a tab pattern, so the tab strip lies over the centre area instead of spanning the
        // width.
        QVERIFY(holds(Rel::TabsOverCentre));
        QVERIFY(toolbarAction("tchkSizeH")->isChecked());

        // Closing the chooser otherwise writes nothing.
        set("FormSize", "LeftArea", "0");
        // LeftArea was set to "0" beforehand, so any write the chooser made on closing would show
        // up as "1".
        QTimer::singleShot(0, m_main, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QApplication::activeModalWidget()->close();
        });
        menuEntry("mnuLayout")->trigger();
        QCOMPARE(get("FormSize", "Type"), QStringLiteral("4"));
        QCOMPARE(get("FormSize", "LeftArea"), QStringLiteral("0"));
    }

    // A picture dragged out of a page in one of our browser windows lands in the left
    // pane's image save panel.
    void dragFromABrowserWindowSavesThePicture()
    {
        // Page "4" is the left page that leftPagesFollowTheToggles shows as fraLeftPicEdit.
        setPanes(QStringLiteral("0"), Shown{true, true, true, true}, QStringLiteral("4"));
        m_main->LayOutMainWindow();
        const QByteArray picture = png(QSize(48, 36), QColor(30, 90, 200));
        m_fixture->server().addRoute("/pic.png", picture, "image/png");
        // The image is drawn at 240 by 180 from the page's top-left corner with no margin, so the
        // point (60, 60) lies on it.
        m_fixture->server().addRoute("/gallery", "<html><body style='margin:0'>"
                                                 "<img src='/pic.png' width='240' height='180'></body></html>");
        m_main->browserWindows().OpenAddress(m_fixture->page("/gallery"));
        BrowserWindow *window = m_main->browserWindows().browserWindow(m_main->browserWindows().CurrentWindow());
        QSignalSpy loaded(window, &BrowserWindow::DocumentComplete);
        // Waits up to 15 seconds for DocumentComplete so the image is in place before the drag.
        QVERIFY(loaded.wait(15000));
        // The drag data is taken from the page's view at a point on the image; an empty pointer
        // means no drag began.
        const std::unique_ptr<QMimeData> drag = DragOutOfPage(window->focusProxy(), QPoint(60, 60));
        QVERIFY2(drag, "the page started no drag");

        // The panel saves into a temporary folder that is removed when the test ends.
        QTemporaryDir folder;
        ImageSavePanel *panel = m_main->imageSavePanel();
        QVERIFY(panel->setFolder(folder.path()));
        panel->findChild<QRadioButton *>("optPicEdit(1)")->click();
        QWidget *dropBox = panel->findChild<QWidget *>("imgPicEdit");
        QVERIFY(DropOn(dropBox, *drag));
        // The first picture saved into an empty folder is Picture_000.png, and its bytes must
        // equal the served PNG rather than a re-encoding of it.
        QFile saved(folder.filePath("Picture_000.png"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), picture);
    }

    // The left bar dragged to the window's edge gives the pane its minimum, and that
    // is what is saved.
    void barToTheEdgeIsSavedAtTheMinimum()
    {
        setPanes(QStringLiteral("0"), Shown{true, true, true, true});
        m_main->LayOutMainWindow();
        QWidget *bar = pane("fraLeftAreaSizeBar");
        QTest::mousePress(bar, Qt::LeftButton, {}, bar->rect().center());
        // The release point is x 0 of the panes widget, 10 pixels below the bar's top, mapped into
        // bar coordinates. That would leave the pane narrower than its minimum, so the pane is
        // clamped to the minimum.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFrom(m_main->panes(), QPoint(0, bar->y() + 10)));
        // LeftMinimum is in twips, so it is converted to pixels before the comparison.
        QCOMPARE(pane("fraLeftArea")->width(), TwipsToPixels(PaneSizes::LeftMinimum));
        m_main->layout()->SaveMainWindowState();
        // LAWidth is stored in twips; after clamping, the minimum must be written as 1000.
        QCOMPARE(get("FormSize", "LAWidth"), QStringLiteral("1000"));
    }

    // Window geometry at start and on closing. Each row opens a new window.
    void startAndSaveGeometry_data()
    {
        // By the row names, state "0" is a normal window and "2" a maximised one.
        QTest::addColumn<QString>("state");
        QTest::addColumn<QSize>("saved"); // meW, meH in twips
        // 9000 by 6000 twips fits on screen, while the next row is far larger than any screen, so
        // that window must be shrunk to fit.
        QTest::newRow("normal, fits") << "0" << QSize(9000, 6000);
        QTest::newRow("normal, larger than the screen") << "0" << QSize(60000, 50000);
        QTest::newRow("maximised keeps the earlier size") << "2" << QSize(9000, 6000);
    }

    // Each row writes the window state and size, an LAWidth that is too small, and the panes. It
    // then opens a new window, checks how it starts, closes it and checks what was written.
    void startAndSaveGeometry()
    {
        QFETCH(QString, state);
        QFETCH(QSize, saved);
        set("FormSize", "meWinSt", state);
        set("FormSize", "meW", QString::number(saved.width()));
        set("FormSize", "meH", QString::number(saved.height()));
        set("FormSize", "LAWidth", "100"); // below the minimum
        setPanes(QStringLiteral("0"), Shown{true, true, true, true});
        QVERIFY(openWindow());
        const QRect available = m_main->screen()->availableGeometry();
        if (state == QLatin1String("2")) {
            // Maximising can happen after the window is shown, so the check retries.
            QTRY_VERIFY(m_main->windowState() & Qt::WindowMaximized);
        } else {
            // The window with its frame lies on the screen; a size that fits is kept.
            const QSize wanted(TwipsToPixels(saved.width()), TwipsToPixels(saved.height()));
            // frameGeometry includes the title bar and border, so the whole window, frame
            // included, must lie inside the available area.
            QTRY_VERIFY(available.contains(m_main->frameGeometry()));
            // The size is compared only when it fits. expandedTo leaves available unchanged only
            // if wanted is no larger in either direction; for example, 1920x1040 available with
            // 600x400 wanted passes.
            if (available.size().expandedTo(wanted) == available.size())
                QCOMPARE(m_main->size(), wanted);
        }
        // Panes never start below their minimums.
        QCOMPARE(pane("fraLeftArea")->width(), TwipsToPixels(PaneSizes::LeftMinimum));

        // Taken before closing, because m_main becomes null once the window is gone.
        const QSize before = m_main->size();
        // An empty link list file is created here, and after the window closes it must no longer
        // exist.
        QFile::remove(UserPaths::linkList(MainWindowFixture::UserId));
        QFile linkList(UserPaths::linkList(MainWindowFixture::UserId));
        QVERIFY(linkList.open(QIODevice::WriteOnly));
        linkList.close();
        m_main->close();
        // Closing takes effect later, so the test waits until the QPointer reads null, meaning the
        // window has been destroyed.
        QTRY_VERIFY(!m_main);
        QVERIFY(!QFile::exists(UserPaths::linkList(MainWindowFixture::UserId)));
        QCOMPARE(get("FormSize", "meWinSt"), state);
        // The 100 twips written above were raised to the minimum at start and saved as 1000.
        QCOMPARE(get("FormSize", "LAWidth"), QStringLiteral("1000"));
        // A maximised window keeps the earlier normal size in meW and meH, while a normal one
        // saves the size it had, converted from pixels to twips.
        if (state == QLatin1String("2")) {
            QCOMPARE(get("FormSize", "meW"), QString::number(saved.width()));
            QCOMPARE(get("FormSize", "meH"), QString::number(saved.height()));
        } else {
            QCOMPARE(get("FormSize", "meW"), QString::number(PixelsToTwips(before.width())));
            QCOMPARE(get("FormSize", "meH"), QString::number(PixelsToTwips(before.height())));
        }
        // Leaves an open window in m_main, as initTestCase does, for whatever runs next.
        QVERIFY(openWindow()); // for the tests after
    }
};

VENDRASEL_WEBENGINE_TEST_MAIN(TestMainWindowLayout)
#include "tst_mainwindowlayout.moc"
