/*
 * Converts the settings to and from a JSON object, with enumerations stored as their raw names.
 * Reading starts from a default DockSettings and hands its fields one by one to readInto, which
 * picks the readValue overload by the field's type. All those calls share one failure slot: once
 * it is filled the remaining reads do nothing, and the half-filled settings are dropped in favour
 * of the error. A new field needs a line in both fromJson and toJson under the same key.
 */
#include "core/settings/DockSettings.h"

#include "core/json/JsonFields.h"

#include <algorithm>
#include <type_traits>

namespace pelvane {

namespace {

// The unnamed last parameter only selects the overload by the field's type; its value is never
// read. The result has three outcomes: an error, an empty optional for an absent key, or a value.
auto readValue(const QJsonObject& object, const QString& key, bool&)
{
    return optionalBool(object, key);
}

auto readValue(const QJsonObject& object, const QString& key, double&)
{
    return optionalNumber(object, key);
}

auto readValue(const QJsonObject& object, const QString& key, std::optional<quint32>&)
{
    return optionalUInt32(object, key);
}

template <typename Enum>
requires std::is_enum_v<Enum> std::expected<std::optional<Enum>, Error> readValue(
    const QJsonObject& object, const QString& key, Enum&)
{
    const auto text = optionalString(object, key);
    if (!text)
        return std::unexpected(text.error());
    // No text means no key, which is not an error; the empty inner optional makes readInto keep
    // the default.
    if (!*text)
        return std::optional<Enum>();
    const auto value = fromRawName<Enum>(**text);
    if (!value)
        return std::unexpected(
            Error {QStringLiteral("Unknown value \"%1\" for key \"%2\".").arg(**text, key)});
    return value;
}

// Reads one field unless an earlier one failed; a missing or null key leaves the default.
template <typename T>
void readInto(const QJsonObject& object, const char* key, T& field, std::optional<Error>& failure)
{
    if (failure)
        return;
    // Two layers are unwrapped: the outer tells failure from success, the inner absent from
    // present.
    auto value = readValue(object, QString::fromLatin1(key), field);
    if (!value)
        failure = value.error();
    else if (*value)
        field = **value;
}

} // namespace

double DockSettings::maxScale() const
{
    // With the defaults this is 80 / 48, about 1.67; a magnified size of 40 would give 0.83 and is
    // raised to 1.
    return magnifies ? std::max(1.0, magnifiedSize / iconSize) : 1.0;
}

std::expected<DockSettings, Error> DockSettings::fromJson(const QJsonObject& object)
{
    DockSettings settings;
    std::optional<Error> failure;
    // The order of these calls decides which error is reported when several keys are bad: a wrong
    // mode hides a wrong edge.
    readInto(object, "mode", settings.mode, failure);
    readInto(object, "edge", settings.edge, failure);
    readInto(object, "autoHide", settings.autoHide, failure);
    readInto(object, "iconSize", settings.iconSize, failure);
    readInto(object, "minimumIconSize", settings.minimumIconSize, failure);
    readInto(object, "magnifies", settings.magnifies, failure);
    readInto(object, "magnifiedSize", settings.magnifiedSize, failure);
    readInto(object, "material", settings.material, failure);
    readInto(object, "displayID", settings.displayID, failure);
    readInto(object, "showsRunningApps", settings.showsRunningApps, failure);
    readInto(object, "keepsWindowsClear", settings.keepsWindowsClear, failure);
    readInto(object, "isDesktopWidget", settings.isDesktopWidget, failure);
    readInto(object, "previewsWindows", settings.previewsWindows, failure);
    readInto(object, "raisesAllWindows", settings.raisesAllWindows, failure);
    readInto(object, "clickMinimizes", settings.clickMinimizes, failure);
    readInto(object, "showsTrash", settings.showsTrash, failure);
    readInto(object, "showsProfileNameInMenuBar", settings.showsProfileNameInMenuBar, failure);
    if (failure)
        return std::unexpected(*failure);
    return settings;
}

QJsonObject DockSettings::toJson() const
{
    QJsonObject object {
        {QStringLiteral("mode"), rawName(mode)},
        {QStringLiteral("edge"), rawName(edge)},
        {QStringLiteral("autoHide"), autoHide},
        {QStringLiteral("iconSize"), iconSize},
        {QStringLiteral("minimumIconSize"), minimumIconSize},
        {QStringLiteral("magnifies"), magnifies},
        {QStringLiteral("magnifiedSize"), magnifiedSize},
        {QStringLiteral("material"), rawName(material)},
        {QStringLiteral("showsRunningApps"), showsRunningApps},
        {QStringLiteral("keepsWindowsClear"), keepsWindowsClear},
        {QStringLiteral("isDesktopWidget"), isDesktopWidget},
        {QStringLiteral("previewsWindows"), previewsWindows},
        {QStringLiteral("raisesAllWindows"), raisesAllWindows},
        {QStringLiteral("clickMinimizes"), clickMinimizes},
        {QStringLiteral("showsTrash"), showsTrash},
        {QStringLiteral("showsProfileNameInMenuBar"), showsProfileNameInMenuBar},
    };
    // QJsonValue has no unsigned constructor; qint64 holds every quint32 exactly, where int would
    // stop at 2147483647.
    if (displayID)
        object.insert(QStringLiteral("displayID"), static_cast<qint64>(*displayID));
    return object;
}

} // namespace pelvane
