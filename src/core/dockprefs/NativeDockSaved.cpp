/*
 * Turns the saved settings into JSON bytes and back; decode refuses the whole record rather than
 * guess at a part it cannot read.
 */
#include "core/dockprefs/NativeDockSaved.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace pelvane {

QByteArray NativeDockSaved::encoded() const
{
    QJsonObject object {{QStringLiteral("autoHide"), autoHide}};
    // JSON has no infinity or not-a-number, so such a delay is left out and decode reads it back
    // as none.
    if (delay && std::isfinite(*delay))
        object.insert(QStringLiteral("delay"), *delay);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<NativeDockSaved> NativeDockSaved::decode(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue autoHide = object.value(QStringLiteral("autoHide"));
    if (!autoHide.isBool())
        return std::nullopt;
    NativeDockSaved saved {autoHide.toBool(), std::nullopt};
    const QJsonValue delay = object.value(QStringLiteral("delay"));
    if (delay.isUndefined() || delay.isNull())
        return saved;
    // A delay of the wrong type, such as "0.5" in quotes, voids the record instead of passing for
    // no delay.
    if (!delay.isDouble() || !std::isfinite(delay.toDouble()))
        return std::nullopt;
    saved.delay = delay.toDouble();
    return saved;
}

} // namespace pelvane
