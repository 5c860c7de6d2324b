#pragma once

#include "core/Error.h"
#include "core/items/DockItemKind.h"
#include "core/items/SpacerSize.h"
#include "core/widgets/WidgetKind.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <expected>
#include <functional>
#include <optional>

namespace pelvane {

// One thing kept in a Dock: an application, folder, file, link, spacer or widget. Every option the
// item has (a widget's options, a folder's look, a custom icon, a spacer's size) lives in
// `settings` as text.
struct DockItem {
    using Kind = DockItemKind;

    QUuid id;
    Kind kind;
    QMap<QString, QString> settings;

    // The URL of an app, folder or file item; none for every other kind, links included.
    std::optional<QString> fileURL() const;

    // The name shown for the item, worked out afresh on every call.
    QString title() const;

    // "small" only when the "size" setting is exactly "small"; regular otherwise. Widgets use the
    // same key for their old sizes, so read this for spacers only.
    SpacerSize spacerSize() const;

    // A copy under a new random id, without the run-time state of a widget (see stateSettingKeys).
    DockItem duplicated() const;

    // The kind of item a URL dropped on the bar (or picked in an open panel) becomes.
    static Kind kindForDropped(const QUrl& url);

    // The setting keys of a widget kind that hold run-time state rather than options.
    static QSet<QString> stateSettingKeys(WidgetKind kind);

    // The stored form: {"id": UUID text, "kind": {...}, "settings": {text: text}}. Reading is
    // strict: a missing member, a wrong type or an unparsable value fails the whole item.
    static std::expected<DockItem, Error> fromJson(const QJsonValue& value);
    QJsonObject toJson() const;

    friend bool operator==(const DockItem&, const DockItem&) = default;
};

size_t qHash(const DockItem& item, size_t seed = 0);

} // namespace pelvane

template <> struct std::hash<pelvane::DockItem> {
    size_t operator()(const pelvane::DockItem& item) const noexcept { return pelvane::qHash(item); }
};
