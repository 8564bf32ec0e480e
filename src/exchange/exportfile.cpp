#include "exchange/exportfile.h"

#include <QSaveFile>

bool WritePrivateFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Before the first byte is written, so the text is never readable by others.
    return file.open(QIODevice::WriteOnly)
        && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(bytes) == bytes.size() && file.commit();
}
