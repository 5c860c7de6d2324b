#pragma once

#include <QStringView>

#include <optional>

namespace pelvane {

// The whole text as a 64-bit floating-point number: an optional "+" or "-", then a decimal number
// with an optional fraction and exponent ("80", "-2.5", ".5", "1e3"), or "inf", "infinity" or "nan"
// in any case. White space or any other character anywhere makes it no number. QString::toDouble()
// trims spaces first, so it is not used for stored values.
std::optional<double> strictDouble(QStringView text);

} // namespace pelvane
