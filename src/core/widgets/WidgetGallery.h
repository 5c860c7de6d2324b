#pragma once

#include "core/settings/DockEdge.h"
#include "core/widgets/WidgetCategory.h"
#include "core/widgets/WidgetKind.h"
#include "core/widgets/WidgetStyle.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QSizeF>
#include <QString>
#include <QStringView>

#include <optional>

namespace pelvane {

// One card of the widget gallery: a kind in one of its styles.
struct GalleryEntry {
    WidgetKind kind = WidgetKind::clock;
    WidgetStyle style;

    // The kind's stored name, ".", the style's id ("clock.analog"): unique, as style ids are unique
    // within a kind.
    QString id() const;

    friend bool operator==(const GalleryEntry&, const GalleryEntry&) = default;
};

// One section of the gallery: a category's cards that pass the search.
struct GallerySection {
    WidgetCategory category = WidgetCategory::clocks;
    QList<GalleryEntry> entries;

    friend bool operator==(const GallerySection&, const GallerySection&) = default;
};

// The rules of the widget gallery, apart from its views.
struct WidgetGallery {
    // The icon size the gallery's previews pretend the Dock has.
    static constexpr double unit = 44;
    // The caption row under a preview is at least this wide.
    static constexpr double minimumCaptionWidth = 96;
    // Of the row height, on every edge.
    static constexpr double cornerShare = 0.24;

    // The categories that own at least one kind, in their order; independent of any search.
    static QList<WidgetCategory> categories();
    // Every card, category by category, each kind's styles together: 43 with today's catalogue.
    static QList<GalleryEntry> allEntries();
    // The category's cards that the search keeps. The search is trimmed of spaces and tabs (line
    // breaks stay); an empty one keeps everything, otherwise a card stays when the text is found,
    // ignoring case, in its kind's title, its style's title or its category's title, all in the
    // current language.
    static QList<GalleryEntry> entries(WidgetCategory category, QStringView search);
    // The sections shown: every category with cards left, or only the chosen one.
    static QList<GallerySection> sections(std::optional<WidgetCategory> chosen, QStringView search);

    // The caption under a card: the kind's title for a kind with a single style, else the style's.
    static QString caption(const GalleryEntry& entry);

    // The preview's size: the widget's size in the style at the gallery's unit on that edge.
    static QSizeF previewSize(const WidgetStyle& style, DockEdge edge);
    // The preview's corner radius, the same on every edge.
    static double cornerRadius();
    // The width of the caption row under a preview of that width.
    static double captionWidth(double previewWidth);

    // The settings a preview item starts with besides its style, so that it shows something: a
    // hydration preview has drunk three glasses today.
    static QMap<QString, QString> sampleSettings(WidgetKind kind, QDate today);
    // The preview item's settings: the samples, and the style's id under "style" (which wins).
    static QMap<QString, QString> previewSettings(const GalleryEntry& entry, QDate today);
};

// The key under which the hydration widget keeps the day its count belongs to: "2026-01-05".
QString dayKey(QDate day);

} // namespace pelvane
