#pragma once

#include <QRect>
#include <QString>

#include <functional>

// The image save panel's names and numbers: the running number in its digit format,
// the extension of a dropped file, the automatic name, and where the preview goes.
namespace ImageSaveName {

// The digit choices "1桁" to "5桁" are list indexes 0 to 4; -1 is no choice.
constexpr int NoDigitChoice = -1;

// k+1 zeros for the choice k ("000" for "3桁"); empty without a choice.
QString NumberFormat(int digitChoice);
// At least the format's digits, padded with leading zeros, never cut.
QString FormatNumber(qint64 number, int digitChoice);
// The number a number text stands for; a text that is not a whole number counts as 0.
qint64 NumberValue(const QString &text);
// "+1" and "-1": the number stepped, never below 0, in the format; the text unchanged
// without a digit choice.
QString StepNumber(const QString &text, int delta, int digitChoice);
// A new digit choice: a numeric text rewritten in its format, anything else all zeros.
QString RewriteForDigits(const QString &text, int digitChoice);

// ".jpg", ".gif", ".png", ".bmp", ".tif", ".jpeg" or ".tiff" at the end of the path in
// any letter case, as written there; empty for anything else.
QString ImageExtension(const QString &path);
// The save dialog's filter for an extension: "*.jpg (*.jpg)"; all files without one.
QString DialogFilter(const QString &extension);
// A name chosen in the save dialog without an extension gets the dropped file's one.
QString WithDefaultExtension(const QString &path, const QString &extension);

struct AutomaticTarget
{
    QString path;       // the file to write
    QString numberText; // what the number box shows afterwards
};

// The folder, base name, number and extension joined, at the first number from the
// given one whose name is free, so that no earlier picture is overwritten. With a
// digit choice the number box then shows the following number.
AutomaticTarget AutomaticName(const QString &folder, const QString &baseName, const QString &numberText,
                              int digitChoice, const QString &extension,
                              const std::function<bool(const QString &)> &exists);

// The preview of a picture of natural size w × h in the drop box: the box's height and
// the proportional width; when that is wider than the box, the box's width and the
// proportional height, centred vertically; otherwise centred horizontally.
QRect PreviewRect(const QRect &dropBox, const QSize &picture);

} // namespace ImageSaveName
