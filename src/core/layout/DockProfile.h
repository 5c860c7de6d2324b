#pragma once

#include "core/Error.h"
#include "core/items/DockItem.h"
#include "core/layout/ProfileColor.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUuid>

#include <expected>
#include <optional>

namespace pelvane {

// One named Dock: its items in bar order and an optional colour tag. The name is free text: it may
// be empty, carry spaces at either end or repeat another profile's name.
struct DockProfile {
    QUuid id;
    QString name;
    QList<DockItem> items;
    std::optional<ProfileColor> color;

    // The stored form: {"color": raw name (only when set), "id": UUID text, "items": [...],
    // "name": text}. "id", "name" and "items" are required. Reading is forgiving below that: an
    // item that cannot be read is dropped and the others keep their order, and a colour that is
    // not a known name (or not text at all) reads as none.
    static std::expected<DockProfile, Error> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    friend bool operator==(const DockProfile&, const DockProfile&) = default;
};

} // namespace pelvane
