#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace pelvane {

// The whole text as a decimal integer: an optional sign and one or more ASCII digits within a
// signed 64-bit integer; anything else, white space included, is no number. Qt's own parsers trim
// and accept more, so settings and names are read with this instead.
std::optional<qint64> strictInteger(QStringView text);

} // namespace pelvane
