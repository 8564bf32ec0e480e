#include "shell/panesizes.h"

#include <QtGlobal>

#include <cmath>

namespace PaneSizes {

namespace {

double clamp(double value, double minimum, double maximum)
{
    if (value < minimum)
        return minimum;
    if (value > maximum)
        return maximum;
    return value;
}

} // namespace

double ClampLeft(double width, double screenWidth)
{
    return clamp(width, LeftMinimum, LeftShare * screenWidth);
}

double ClampRight(double width, double screenWidth)
{
    return clamp(width, RightMinimum, RightShare * screenWidth);
}

double ClampBottom(double height, double screenHeight)
{
    return clamp(height, BottomMinimum, BottomShare * screenHeight);
}

double LeftFromBar(double barLeft, double offset, double screenWidth)
{
    return ClampLeft(barLeft + offset, screenWidth);
}

double RightFromBar(double clientWidth, double barLeft, double offset, double bar, double screenWidth)
{
    return ClampRight(clientWidth - (barLeft + offset + bar), screenWidth);
}

double BottomFromBar(double clientHeight, double barTop, double offset, double bar, double screenHeight)
{
    return ClampBottom(clientHeight - (barTop + offset + bar), screenHeight);
}

double FromSetting(const QString &text, double fallback)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : fallback;
}

QString ToSetting(double value)
{
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'f', 2);
}

QRect FitToScreen(const QSize &saved, const QRect &available)
{
    const QSize size = saved.boundedTo(available.size()).expandedTo(QSize(1, 1));
    QRect rect(QPoint(0, 0), size);
    rect.moveCenter(available.center());
    // Centring an odd difference can round one pixel past the top-left edge.
    rect.moveLeft(qMax(rect.left(), available.left()));
    rect.moveTop(qMax(rect.top(), available.top()));
    return rect;
}

} // namespace PaneSizes
