#pragma once

#include "widgets/kit/SystemColors.h"

#include <QColor>
#include <QStringView>

namespace pelvane {

// The colour a weather symbol is drawn in, one per symbol as the system's multicolour weather symbols
// have: the sun yellow, rain blue, snow and sleet cyan, every other symbol in the label colour.
QColor weatherSymbolColor(
    QStringView symbol, SystemColors::Appearance appearance = SystemColors::currentAppearance());

} // namespace pelvane
