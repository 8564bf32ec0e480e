#pragma once

#include <QString>
#include <optional>

// The text size menu: entry 0 "最大" (largest) to 4 "最小" (smallest).
namespace TextSize {

inline constexpr int Entries = 5;

// Zoom factor of a browser window for the entry.
double zoomFactor(int entry);
// The entry a saved "TextSize" value names, when it is an integer 0–4.
std::optional<int> fromSetting(const QString &value);

} // namespace TextSize
