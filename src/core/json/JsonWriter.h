#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QJsonValue>

#include <expected>

namespace pelvane {

// Writes the JSON of the program's own files: pretty-printed with two spaces and " : " between key
// and value, the keys of every object in ascending order, "/" escaped as "\/", whole numbers without
// a fraction (48, not 48.0) and other numbers in their shortest exact form. Text other than quotes,
// backslashes, slashes and control characters is written as UTF-8.
//
// Fails for what JSON cannot hold: a number that is not finite, or an undefined value.
std::expected<QByteArray, Error> writeJson(const QJsonValue& value);

} // namespace pelvane
