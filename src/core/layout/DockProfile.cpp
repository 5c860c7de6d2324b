/*
 * Converts one profile to and from its JSON object. Reading stops with an error at the first of
 * id, name and items that is missing or of the wrong type, but passes over single items and a
 * colour it cannot read. What is passed over is not kept anywhere in the profile, so toJson() no
 * longer writes it.
 */
#include "core/layout/DockProfile.h"

#include "core/json/JsonFields.h"

#include <QJsonArray>

namespace pelvane {

namespace {

const QString colorKey = QStringLiteral("color");
const QString idKey = QStringLiteral("id");
// LayoutStore and DockLayout look up this key in stored profiles by their own copies of the text,
// so a change has to be made there too.
const QString itemsKey = QStringLiteral("items");
const QString nameKey = QStringLiteral("name");

} // namespace

std::expected<DockProfile, Error> DockProfile::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::unexpected(Error {QStringLiteral("Expected an object for a profile.")});
    const QJsonObject object = value.toObject();

    DockProfile profile;
    const auto idText = requiredString(object, idKey);
    if (!idText)
        return std::unexpected(idText.error());
    const auto id = uuidFromText(*idText);
    if (!id)
        return std::unexpected(Error {QStringLiteral("\"%1\" is not a valid UUID.").arg(*idText)});
    profile.id = *id;

    const auto name = requiredString(object, nameKey);
    if (!name)
        return std::unexpected(name.error());
    profile.name = *name;

    // Looked up with an iterator so that a missing key and a value of the wrong type get different
    // messages.
    const auto items = object.constFind(itemsKey);
    if (items == object.constEnd())
        return std::unexpected(Error {QStringLiteral("No value for key \"%1\".").arg(itemsKey)});
    if (!items->isArray())
        return std::unexpected(typeMismatch(itemsKey, QStringLiteral("an array"), *items));
    for (const QJsonValue& element : items->toArray()) {
        // One item that this version cannot read must not cost the user the whole Dock.
        if (auto item = DockItem::fromJson(element))
            profile.items.append(std::move(*item));
    }

    // A missing key gives an undefined value, which is no string and leaves the colour unset.
    const QJsonValue color = object.value(colorKey);
    if (color.isString())
        profile.color = fromRawName<ProfileColor>(color.toString());
    return profile;
}

QJsonObject DockProfile::toJson() const
{
    QJsonArray storedItems;
    for (const DockItem& item : items)
        storedItems.append(item.toJson());
    QJsonObject object {
        {idKey, uuidText(id)},
        {itemsKey, storedItems},
        {nameKey, name},
    };
    // With no colour the key is left out rather than written as null.
    if (color)
        object.insert(colorKey, rawName(*color));
    return object;
}

} // namespace pelvane
