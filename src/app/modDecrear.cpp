#include "app/modDecrear.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

#include <sys/stat.h>

void WaitWithEvents(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() <= ms) {
        QEventLoop loop;
        QTimer::singleShot(int(ms - clock.elapsed()) + 1, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

namespace {
bool toNumber(const QString &text, int *value)
{
    bool ok = false;
    *value = text.trimmed().toInt(&ok);
    return ok;
}
}

int AgeInYears(const QString &year, const QString &month, const QString &day, const QDate &today)
{
    int y = 0, m = 0, d = 0;
    if (!toNumber(year, &y) || !toNumber(month, &m) || !toNumber(day, &d))
        return 0;
    int age = today.year() - y;
    if (m > today.month() || (m == today.month() && d > today.day()))
        --age;
    return age;
}

QString BaseFolder()
{
    QString base = qEnvironmentVariable("VENDRASEL_HOME");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/vendrasel");
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base;
}

namespace UserPaths {
QString dataFolder() { return BaseFolder() + QStringLiteral("data/"); }
QString accountList() { return dataFolder() + QStringLiteral("user.dat"); }
QString compactBuffer() { return BaseFolder() + QStringLiteral("buf_data.vds"); }
QString userFolder(const QString &userId) { return dataFolder() + userId + QLatin1Char('/'); }
QString siteDatabase(const QString &userId) { return userFolder(userId) + QStringLiteral("data.vds"); }
QString settings(const QString &userId) { return userFolder(userId) + QStringLiteral("setting.ini"); }
QString userInfo(const QString &userId) { return userFolder(userId) + QStringLiteral("userinfo.ini"); }
QString urlHistory(const QString &userId) { return userFolder(userId) + QStringLiteral("urlhistory.txt"); }
QString searchHistory(const QString &userId) { return userFolder(userId) + QStringLiteral("serchhistory.txt"); }
QString linkList(const QString &userId) { return userFolder(userId) + QStringLiteral("linklist.html"); }
}

void MakePrivateFolder(const QString &path)
{
    // Folders that exist keep their mode: they may be the user's own ($VENDRASEL_HOME
    // naming an existing folder, say). Only the ones made here are closed to others.
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (folder.isEmpty() || QFileInfo(folder).isDir())
        return;
    MakePrivateFolder(QFileInfo(folder).path());
    const QByteArray native = QFile::encodeName(folder);
    if (::mkdir(native.constData(), S_IRWXU) == 0)
        ::chmod(native.constData(), S_IRWXU); // whatever the umask left
}

bool WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    const bool isNew = !QFile::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    if (isNew)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

Session &Session::current()
{
    static Session session;
    return session;
}
