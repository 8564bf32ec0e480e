#include "shell/imagesavename.h"

#include <QFileInfo>
#include <QStringList>

namespace ImageSaveName {

namespace {

int formatWidth(int digitChoice)
{
    return digitChoice >= 0 ? digitChoice + 1 : 0;
}

bool isWholeNumber(const QString &text, qint64 *value)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    if (ok && value)
        *value = number;
    return ok;
}

} // namespace

QString NumberFormat(int digitChoice)
{
    return QString(formatWidth(digitChoice), QLatin1Char('0'));
}

QString FormatNumber(qint64 number, int digitChoice)
{
    return QStringLiteral("%1").arg(number, formatWidth(digitChoice), 10, QLatin1Char('0'));
}

qint64 NumberValue(const QString &text)
{
    qint64 value = 0;
    return isWholeNumber(text, &value) ? value : 0;
}

QString StepNumber(const QString &text, int delta, int digitChoice)
{
    if (digitChoice < 0)
        return text;
    const qint64 stepped = NumberValue(text) + delta;
    return FormatNumber(stepped < 0 ? 0 : stepped, digitChoice);
}

QString RewriteForDigits(const QString &text, int digitChoice)
{
    qint64 value = 0;
    if (isWholeNumber(text, &value) && value >= 0)
        return FormatNumber(value, digitChoice);
    return NumberFormat(digitChoice);
}

QString ImageExtension(const QString &path)
{
    static const QStringList four = {".jpg", ".gif", ".png", ".bmp", ".tif"};
    static const QStringList five = {".jpeg", ".tiff"};
    for (const QString &suffix : four)
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return path.right(4);
    for (const QString &suffix : five)
        if (path.endsWith(suffix, Qt::CaseInsensitive))
            return path.right(5);
    return QString();
}

QString DialogFilter(const QString &extension)
{
    const QString pattern = QLatin1Char('*') + extension;
    return pattern + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

QString WithDefaultExtension(const QString &path, const QString &extension)
{
    if (path.isEmpty() || extension.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + extension;
}

AutomaticTarget AutomaticName(const QString &folder, const QString &baseName, const QString &numberText,
                              int digitChoice, const QString &extension,
                              const std::function<bool(const QString &)> &exists)
{
    QString dir = folder;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    // Without a digit choice the text itself is the number's format.
    const int width = digitChoice >= 0 ? formatWidth(digitChoice) : int(numberText.size());
    const auto text = [&](qint64 number) {
        return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
    };
    qint64 number = NumberValue(numberText);
    if (number < 0)
        number = 0;
    QString used = digitChoice >= 0 ? text(number) : numberText;
    while (exists(dir + baseName + used + extension))
        used = text(++number);
    AutomaticTarget target;
    target.path = dir + baseName + used + extension;
    target.numberText = digitChoice >= 0 ? FormatNumber(number + 1, digitChoice) : used;
    return target;
}

QRect PreviewRect(const QRect &dropBox, const QSize &picture)
{
    if (picture.width() <= 0 || picture.height() <= 0 || dropBox.isEmpty())
        return dropBox;
    const int boxHeight = dropBox.height();
    int height = boxHeight;
    int width = qRound(double(picture.width()) * boxHeight / picture.height());
    if (width > dropBox.width()) {
        width = dropBox.width();
        height = qRound(double(dropBox.width()) * picture.height() / picture.width());
    }
    QRect rect(0, 0, width, height);
    if (height != boxHeight)
        rect.moveTopLeft(QPoint(dropBox.left(), dropBox.top() + (boxHeight - height) / 2));
    else
        rect.moveTopLeft(QPoint(dropBox.left() + (dropBox.width() - width) / 2, dropBox.top()));
    return rect;
}

} // namespace ImageSaveName
