/*
 * Test helpers for an account's files: a fixed settings text, the account list kept scrambled as
 * Latin-1 text with a trailing CRLF, and byte-level file reads and writes that create parent
 * folders first.
 */
#include "support/accountfiles.h"

#include "app/modDecrear.h"
#include "app/modEncryption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace AccountFiles {

QByteArray initialSettings()
{
    // INI-style sections with CRLF line ends, returned as raw bytes.
    return "[FormSize]\r\n"
           "BottomArea = 1\r\n"
           "LeftArea = 1\r\n"
           "RightArea = 1\r\n"
           "CenterAreaTab = 1\r\n"
           "LAWidth = 2760\r\n"
           "BAHeight = 1605\r\n"
           "RAWidth = 2460\r\n"
           "meWinSt = 2\r\n"
           "[LeftArea]\r\n"
           "Stste = 2\r\n"
           "[SimpleMode]\r\n"
           "wintop = 1\r\n"
           "meWinSt = 0\r\n"
           "meW = 4065\r\n"
           "meH = 7950\r\n"
           "meL = 735\r\n"
           "meT = 780\r\n"
           "winState = 2\r\n"
           "winLS = 0\r\n";
}

QString readAccountText()
{
    QFile file(UserPaths::accountList());
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    // Drops the one trailing CRLF that writeAccountText appends before unscrambling.
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    return UnscrambleText(QString::fromLatin1(bytes));
}

bool writeAccountText(const QString &text)
{
    QDir().mkpath(UserPaths::dataFolder());
    return writeBytes(UserPaths::accountList(), ScrambleText(text).toLatin1() + "\r\n");
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // WriteOnly truncates any existing file; true only when it opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}
