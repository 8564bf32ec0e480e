#pragma once

#include <QString>

// A tooltip Qt shows as the text itself: tooltips that look like HTML are rendered as
// markup, so a page title or a site name that does is given as escaped text instead.
QString PlainToolTip(const QString &text);
