#include "shell/urlnumber.h"

namespace {

// Character positions below are 1-based, counted as users count characters;
// isDigitAt() converts.
bool isDigitAt(const QString &u, int position)
{
    if (position < 1 || position > u.size())
        return false;
    const QChar c = u.at(position - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSteppable(const QString &u)
{
    const QString lower = u.toLower();
    for (const char *ending : {".html", ".htm", ".jpg", ".jpeg"})
        if (lower.endsWith(QLatin1String(ending)))
            return true;
    return false;
}

// Position after the last digit, or 0 when no digit lies at position 3 or later.
int lastNumberEnd(const QString &u)
{
    int e = int(u.size());
    while (e >= 3 && !isDigitAt(u, e))
        --e;
    return e < 3 ? 0 : e + 1;
}

// First position of the digits that end before e, or 0 when they reach the start.
int lastNumberStart(const QString &u, int e)
{
    if (e < 6)
        return 0;
    int s = e;
    int p = s - 1;
    while (p >= 2 && isDigitAt(u, p)) {
        s = p;
        --p;
    }
    return p < 2 ? 0 : s;
}

bool usesNumberBeforeLast(int mode)
{
    return mode == 3 || mode == 13 || mode == 14;
}

// Moves e and s onto the number before the last one, when there is one.
void selectNumberBeforeLast(const QString &u, int &s, int &e)
{
    for (int q = s - 1; q >= 3; --q) {
        if (isDigitAt(u, q)) {
            e = q + 1;
            break;
        }
    }
    if (e <= 5)
        return;
    for (int q = e - 1; q >= 2; --q) {
        if (!isDigitAt(u, q)) {
            s = q + 1;
            break;
        }
    }
}

bool dropsDigit(int mode)
{
    return mode == 11 || mode == 14;
}

// The new value for the mode, or -1 for an unknown mode.
int steppedValue(int mode, int n)
{
    switch (mode) {
    case 0:
    case 3:
        return n + 1;
    case 2:
        return n + 10;
    case 10:
    case 11:
    case 13:
    case 14:
        return qMax(0, n - 1);
    case 12:
        return qMax(0, n - 10);
    default:
        return -1;
    }
}

// Cuts u after the last "/" that lies before its final character.
QString cutAfterLastSlash(const QString &u)
{
    if (u.size() < 2)
        return QString();
    const qsizetype slash = u.lastIndexOf(QLatin1Char('/'), u.size() - 2);
    return slash < 0 ? QString() : u.left(slash + 1);
}

} // namespace

QString StepUrlNumber(int mode, const QString &address)
{
    const QString u = address.trimmed();
    if (!isSteppable(u))
        return u;
    int e = lastNumberEnd(u);
    int s = lastNumberStart(u, e);
    if (usesNumberBeforeLast(mode))
        selectNumberBeforeLast(u, s, e);
    if (e - s > 4)
        s = e - 4;
    if (!(0 < s && s < e))
        return u;

    const int n = u.mid(s - 1, e - s).toInt();
    const int value = steppedValue(mode, n);
    if (value < 0)
        return u;
    int width = e - s;
    const QString digits = QString::number(value);
    if (dropsDigit(mode) && digits.size() < width)
        --width;
    return u.left(s - 1) + digits.rightJustified(width, QLatin1Char('0')) + u.mid(e - 1);
}

QStringList UpLevelAddresses(const QString &address)
{
    QString u = address.trimmed();
    if (u.size() > 5) {
        u.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!u.endsWith(QLatin1Char('/')))
            u += QLatin1Char('/');
        u = cutAfterLastSlash(u);
    }
    QStringList entries;
    while (u.size() > 9) {
        entries.append(u);
        u = cutAfterLastSlash(u);
    }
    return entries;
}
