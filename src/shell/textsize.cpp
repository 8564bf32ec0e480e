#include "shell/textsize.h"

namespace TextSize {

double zoomFactor(int entry)
{
    // Largest to smallest, in the steps of the classic browser text sizes.
    static constexpr double Factors[Entries] = {1.5, 1.2, 1.0, 0.85, 0.7};
    return entry >= 0 && entry < Entries ? Factors[entry] : 1.0;
}

std::optional<int> fromSetting(const QString &value)
{
    bool ok = false;
    const int entry = value.trimmed().toInt(&ok);
    if (!ok || entry < 0 || entry >= Entries)
        return std::nullopt;
    return entry;
}

} // namespace TextSize
