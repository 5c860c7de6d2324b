/*
 * Builds the widget gallery's content from the catalogue of kinds and styles, keeping no state, so
 * each call walks the enums afresh. categories() fixes which sections exist and their order,
 * entries() makes and filters the cards of one category, and allEntries() and sections() join the
 * two. The remaining functions give a card its caption, preview measures and preview settings.
 */
#include "core/widgets/WidgetGallery.h"

#include "core/text/SpacesAndTabs.h"
#include "core/widgets/WidgetStyle.h"

#include <algorithm>

namespace pelvane {

namespace {

// A match on the category's title keeps all of that category's cards, whatever their own titles
// say.
bool matches(const GalleryEntry& entry, WidgetCategory category, QStringView query)
{
    return title(entry.kind).contains(query, Qt::CaseInsensitive)
        || entry.style.title.contains(query, Qt::CaseInsensitive)
        || title(category).contains(query, Qt::CaseInsensitive);
}

} // namespace

QString GalleryEntry::id() const
{
    return rawName(kind) + u'.' + style.id;
}

QList<WidgetCategory> WidgetGallery::categories()
{
    QList<WidgetCategory> shown;
    for (const WidgetCategory c : allCases<WidgetCategory>()) {
        const auto kinds = allCases<WidgetKind>();
        // Business has no kind of its own at present and so is left out here.
        if (std::any_of(kinds.begin(), kinds.end(), [c](WidgetKind kind) { return category(kind) == c; }))
            shown << c;
    }
    return shown;
}

QList<GalleryEntry> WidgetGallery::allEntries()
{
    QList<GalleryEntry> all;
    // The empty search switches the filter off.
    for (const WidgetCategory c : categories())
        all << entries(c, {});
    return all;
}

QList<GalleryEntry> WidgetGallery::entries(WidgetCategory c, QStringView search)
{
    const QStringView query = trimmedSpacesAndTabs(search);
    QList<GalleryEntry> kept;
    for (const WidgetKind kind : allCases<WidgetKind>()) {
        if (category(kind) != c)
            continue;
        for (const WidgetStyle& style : styles(kind)) {
            GalleryEntry entry {kind, style};
            // The query is tested after trimming, so a search of blanks alone also keeps every
            // card.
            if (query.isEmpty() || matches(entry, c, query))
                kept << std::move(entry);
        }
    }
    return kept;
}

QList<GallerySection> WidgetGallery::sections(std::optional<WidgetCategory> chosen, QStringView search)
{
    QList<GallerySection> shown;
    for (const WidgetCategory c : categories()) {
        // Only categories from categories() are compared, so choosing one without kinds gives no
        // sections at all.
        if (chosen && *chosen != c)
            continue;
        if (QList<GalleryEntry> cards = entries(c, search); !cards.isEmpty())
            shown << GallerySection {c, std::move(cards)};
    }
    return shown;
}

QString WidgetGallery::caption(const GalleryEntry& entry)
{
    return styles(entry.kind).size() < 2 ? title(entry.kind) : entry.style.title;
}

QSizeF WidgetGallery::previewSize(const WidgetStyle& style, DockEdge edge)
{
    return size(unit, style, edge);
}

double WidgetGallery::cornerRadius()
{
    return cornerShare * rowHeight(unit);
}

double WidgetGallery::captionWidth(double previewWidth)
{
    // A preview 60 wide gets a caption row of 96; one 120 wide keeps 120.
    return std::max(previewWidth, minimumCaptionWidth);
}

QMap<QString, QString> WidgetGallery::sampleSettings(WidgetKind kind, QDate today)
{
    // The count belongs to a day, so the sample needs today's key beside it.
    if (kind == WidgetKind::hydration)
        return {{QStringLiteral("count"), QStringLiteral("3")}, {QStringLiteral("day"), dayKey(today)}};
    return {};
}

QMap<QString, QString> WidgetGallery::previewSettings(const GalleryEntry& entry, QDate today)
{
    QMap<QString, QString> settings = sampleSettings(entry.kind, today);
    settings.insert(WidgetStyle::settingKey, entry.style.id);
    return settings;
}

QString dayKey(QDate day)
{
    // Zero padding keeps the length fixed for four-digit years; an invalid date gives
    // "0000-00-00".
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

} // namespace pelvane
