#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace pelvane {

// The whole text as a signed 64-bit integer: an optional ASCII "+" or "-", then one or more ASCII
// digits, nothing else, within the 64-bit range. White space, other digits, other minus signs,
// separators, "0x" and exponents are no number. Qt's own parsers trim and accept more, so they are
// not used for stored options.
std::optional<qint64> strictInteger(QStringView text);

} // namespace pelvane
