#include "app/instancelock.h"
#include "app/modDecrear.h"
#include "support/temphome.h"

#include <QFileInfo>
#include <QTest>

class TestInstanceLock : public QObject
{
    Q_OBJECT

private slots:
    void secondInstanceIsRefused()
    {
        TempHome home;
        QVERIFY(home.isValid());
        auto first = LockSingleInstance();
        QVERIFY(first);
        QVERIFY(QFileInfo::exists(BaseFolder() + QStringLiteral("vendrasel.lock")));
        QVERIFY(!LockSingleInstance());

        first.reset();
        QVERIFY(!QFileInfo::exists(BaseFolder() + QStringLiteral("vendrasel.lock")));
        QVERIFY(LockSingleInstance());
    }

    void baseFolderIsCreated()
    {
        TempHome home;
        qputenv("VENDRASEL_HOME", QFile::encodeName(home.path() + QStringLiteral("not/yet")));
        QVERIFY(LockSingleInstance());
        QVERIFY(QFileInfo(home.path() + QStringLiteral("not/yet")).isDir());
    }
};

QTEST_GUILESS_MAIN(TestInstanceLock)
#include "tst_instancelock.moc"
