#pragma once

#include <QString>

namespace pelvane {

// The order a file manager lists names in: case-insensitive, with runs of digits compared as
// numbers ("Data 9" before "Data 10"), in the user's language. Negative, zero or positive.
int standardCompare(const QString& a, const QString& b);

} // namespace pelvane
