#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString AppId = QStringLiteral("jp.vendrasel.Vendrasel");

// Runs a program to its end; its output is shown when it fails.
bool run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!env.isEmpty())
        process.setProcessEnvironment(env);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(120000);
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << program << arguments.join(QLatin1Char(' ')) << "failed:\n"
                             << QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

} // namespace

// Installs the build into a staging folder as a package would and checks what a desktop
// finds there: the menu entry, the icons, the metainfo, and a program that starts.
class TestInstall : public QObject
{
    Q_OBJECT

    QTemporaryDir m_stage;
    QString m_prefix;

private slots:
    void initTestCase()
    {
        QVERIFY(m_stage.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DESTDIR"), m_stage.path());
        QVERIFY(run(QStringLiteral("cmake"),
                    {QStringLiteral("--install"), QStringLiteral(VENDRASEL_BUILD_DIR), QStringLiteral("--prefix"),
                     QStringLiteral("/usr")},
                    env));
        m_prefix = m_stage.path() + QStringLiteral("/usr/");
    }

    void installedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("program") << "bin/vendrasel";
        QTest::newRow("menu entry") << "share/applications/" + AppId + ".desktop";
        QTest::newRow("metainfo") << "share/metainfo/" + AppId + ".metainfo.xml";
        QTest::newRow("icon 48") << "share/icons/hicolor/48x48/apps/" + AppId + ".png";
        QTest::newRow("icon 128") << "share/icons/hicolor/128x128/apps/" + AppId + ".png";
        QTest::newRow("scalable icon") << "share/icons/hicolor/scalable/apps/" + AppId + ".svg";
        QTest::newRow("alias table of the form filling") << "share/vendrasel/ita.txt";
    }

    void installedFiles()
    {
        QFETCH(QString, path);
        QVERIFY2(QFileInfo(m_prefix + path).isFile(), qPrintable(path));
    }

    void menuEntryIsValid()
    {
        QVERIFY(run(QStringLiteral("desktop-file-validate"), {m_prefix + "share/applications/" + AppId + ".desktop"}));
    }

    void metainfoIsValid()
    {
        QVERIFY(run(QStringLiteral("appstreamcli"),
                    {QStringLiteral("validate"), QStringLiteral("--no-net"),
                     m_prefix + "share/metainfo/" + AppId + ".metainfo.xml"}));
    }

    // The installed program, away from the build tree, opens its login window: it has made
    // its data folder and holds the one-instance lock, and it is still running.
    void installedProgramStarts()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VENDRASEL_HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(m_stage.path());
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(m_prefix + QStringLiteral("bin/vendrasel"), {});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(home.filePath(QStringLiteral("data"))).isDir(), 20000);
        QTest::qWait(1500);
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();
        if (!program.waitForFinished(10000))
            program.kill();
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
