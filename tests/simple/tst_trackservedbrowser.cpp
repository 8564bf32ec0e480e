#include "simple/servedbrowsertracker.h"

#include <QTest>

Q_DECLARE_METATYPE(QList<ShellWindow>)
Q_DECLARE_METATYPE(TrackOutcome::Change)

namespace {
ShellWindow html(const QString &handle)
{
    return {handle, true};
}
ShellWindow other(const QString &handle)
{
    return {handle, false};
}
}

// One tick of the tracking, without a browser.
class TestTrackServedBrowser : public QObject
{
    Q_OBJECT

private slots:
    void tracksTheWindowInFront_data()
    {
        QTest::addColumn<QList<ShellWindow>>("windows");
        QTest::addColumn<QString>("foreground");
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<TrackOutcome::Change>("change");
        QTest::addColumn<QString>("rememberedAfter");
        QTest::addColumn<bool>("showNoMatch");

        using C = TrackOutcome::Change;
        const QList<ShellWindow> ab{html("A"), html("B")};
        QTest::newRow("window in front becomes served") << ab << "B" << "A" << C::Served << "B" << false;
        QTest::newRow("first tick after start") << ab << "A" << ServedHandle::NotYet << C::Served << "A" << false;
        QTest::newRow("served window still in front") << ab << "A" << "A" << C::None << "A" << false;
        QTest::newRow("user works elsewhere: last served stays") << ab << "" << "B" << C::None << "B" << false;
        QTest::newRow("front window without HTML is passed over")
            << QList<ShellWindow>{html("A"), other("B")} << "B" << "A" << C::None << "A" << false;
        QTest::newRow("served window closed, others remain") << ab << "" << "gone" << C::None << "gone" << false;
        QTest::newRow("no window shows HTML") << QList<ShellWindow>{other("A")} << "A" << "A" << C::Emptied
                                              << ServedHandle::None << true;
        QTest::newRow("no window at all") << QList<ShellWindow>{} << "" << "A" << C::Emptied << ServedHandle::None
                                          << true;
        QTest::newRow("no window right after start")
            << QList<ShellWindow>{} << "" << ServedHandle::NotYet << C::Emptied << ServedHandle::None << true;
        QTest::newRow("still no window: image stays") << QList<ShellWindow>{} << "" << ServedHandle::None
                                                      << C::Emptied << ServedHandle::None << false;
        QTest::newRow("a window appears in front after none")
            << QList<ShellWindow>{html("C")} << "C" << ServedHandle::None << C::Served << "C" << false;
    }

    void tracksTheWindowInFront()
    {
        QFETCH(QList<ShellWindow>, windows);
        QFETCH(QString, foreground);
        QFETCH(QString, remembered);
        QFETCH(TrackOutcome::Change, change);
        QFETCH(QString, rememberedAfter);
        QFETCH(bool, showNoMatch);

        const TrackOutcome outcome = TrackServedBrowser(windows, foreground, remembered);
        QCOMPARE(outcome.change, change);
        QCOMPARE(remembered, rememberedAfter);
        QCOMPARE(outcome.showNoMatch, showNoMatch);
        if (change == TrackOutcome::Change::Served)
            QCOMPARE(outcome.handle, rememberedAfter);
    }
};

QTEST_GUILESS_MAIN(TestTrackServedBrowser)
#include "tst_trackservedbrowser.moc"
