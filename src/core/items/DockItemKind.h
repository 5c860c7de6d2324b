#pragma once

#include "core/Error.h"
#include "core/RawNames.h"
#include "core/widgets/WidgetKind.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>

#include <expected>
#include <functional>
#include <optional>

namespace pelvane {

// What a Dock item is, with its payload. Only the payload of the item's own case is meaningful:
// `url` for app, folder, file and link, `linkTitle` for link, `widgetKind` for widget. The makers below
// leave the other fields at their defaults.
//
// A URL is kept as the exact text it was read or made as: it is compared, hashed and written by
// that text, so "file:///A/" and "file:///A" differ, and an upper-case host or a percent escape
// survives reading and writing unchanged.
struct DockItemKind {
    enum class Case { app, folder, file, link, spacer, widget };

    Case tag = Case::spacer;
    QString url;
    std::optional<QString> linkTitle;
    WidgetKind widgetKind = WidgetKind::clock;

    static DockItemKind app(QString url)
    {
        return {Case::app, std::move(url), std::nullopt, WidgetKind::clock};
    }
    static DockItemKind folder(QString url)
    {
        return {Case::folder, std::move(url), std::nullopt, WidgetKind::clock};
    }
    static DockItemKind file(QString url)
    {
        return {Case::file, std::move(url), std::nullopt, WidgetKind::clock};
    }
    static DockItemKind link(QString url, std::optional<QString> title = std::nullopt)
    {
        return {Case::link, std::move(url), std::move(title), WidgetKind::clock};
    }
    static DockItemKind spacer() { return {}; }
    static DockItemKind widget(WidgetKind kind) { return {Case::widget, {}, std::nullopt, kind}; }

    bool is(Case c) const { return tag == c; }

    // The stored form: an object with exactly one member named after the case. Members named after
    // no case are ignored; none or several case members fail with "Invalid number of keys found,
    // expected one.".
    static std::expected<DockItemKind, Error> fromJson(const QJsonObject& object);
    QJsonObject toJson() const;

    // Same case and equal payloads of that case; URLs and titles by their exact text.
    friend bool operator==(const DockItemKind& a, const DockItemKind& b);
};

size_t qHash(const DockItemKind& kind, size_t seed = 0);

// The member names of the stored form.
template <> struct EnumNames<DockItemKind::Case> {
    static constexpr std::array<std::pair<DockItemKind::Case, const char*>, 6> table {{
        {DockItemKind::Case::app, "app"},
        {DockItemKind::Case::folder, "folder"},
        {DockItemKind::Case::file, "file"},
        {DockItemKind::Case::link, "link"},
        {DockItemKind::Case::spacer, "spacer"},
        {DockItemKind::Case::widget, "widget"},
    }};
};

} // namespace pelvane

template <> struct std::hash<pelvane::DockItemKind> {
    size_t operator()(const pelvane::DockItemKind& kind) const noexcept { return pelvane::qHash(kind); }
};
