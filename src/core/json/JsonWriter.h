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

// The same in the form other programs' settings files commonly take: "key": value, and "/" as it is.
std::expected<QByteArray, Error> writePlainJson(const QJsonValue& value);

// `text` as a JSON string literal, quotes included, escaped as the writers escape it; "/" as "\/"
// only when `escapesSlashes`.
QByteArray jsonStringLiteral(const QString& text, bool escapesSlashes);

} // namespace pelvane
