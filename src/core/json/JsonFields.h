#pragma once

#include "core/Error.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <expected>
#include <optional>

namespace pelvane {

// Strict readers of one member of a JSON object, for the stored formats. A "required" member must
// be present and of the right type; null counts as the wrong type. An "optional" member gives none
// when it is missing or null, and fails when it is present with a value of another type.

std::expected<QString, Error> requiredString(const QJsonObject& object, const QString& key);
std::expected<QJsonObject, Error> requiredObject(const QJsonObject& object, const QString& key);

std::expected<std::optional<QString>, Error> optionalString(const QJsonObject& object, const QString& key);
std::expected<std::optional<bool>, Error> optionalBool(const QJsonObject& object, const QString& key);
// Any JSON number, whole or not.
std::expected<std::optional<double>, Error> optionalNumber(const QJsonObject& object, const QString& key);
// A whole number from 0 to 4294967295; 3.0 is 3, while 1.5, -1 and 4294967296 fail.
std::expected<std::optional<quint32>, Error> optionalUInt32(const QJsonObject& object, const QString& key);

// "present with the wrong type" for `key`, naming what was found.
Error typeMismatch(const QString& key, const QString& expected, const QJsonValue& found);

// A UUID written as 36 characters: hexadecimal digits (either letter case) in groups of 8, 4, 4, 4
// and 12 joined by "-". Braces, spaces and other forms give none.
std::optional<QUuid> uuidFromText(const QString& text);

// The stored form of a UUID: 36 characters, upper-case letters, no braces.
QString uuidText(const QUuid& id);

} // namespace pelvane
