#include "core/bar/DockDerived.h"

#include "core/bar/DockMetrics.h"

#include <algorithm>
#include <cmath>

namespace pelvane {

namespace {

constexpr double smallestIcon = 16;
constexpr double largestIcon = 96;
constexpr double largestMagnified = 128;

// An icon size from the settings as the bar can use it: a hand-edited 0, a negative, huge or
// non-numeric size would otherwise make lengths and factors infinite or NaN.
double usableIconSize(double stored, double fallback)
{
    if (std::isnan(stored))
        return fallback;
    return std::clamp(stored, smallestIcon, largestIcon);
}

bool endsHead(const DockItem& item)
{
    return item.kind.is(DockItem::Kind::Case::app) || item.kind.is(DockItem::Kind::Case::widget);
}

} // namespace

DockDerived::DockDerived(const DockLayout& layout, const QList<RunningApp>& unpinnedRunningApps,
    double maxLength, QSet<QUuid> collapsed)
    : collapsed(std::move(collapsed))
{
    const DockSettings& settings = layout.settings;
    const QList<DockItem>& items = layout.items();
    edge = settings.edge;

    // The head runs up to the last app or widget; the tail holds only folders, files, links and
    // spacers, so a spacer after the last app belongs to the tail.
    qsizetype split = items.size();
    while (split > 0 && !endsHead(items[split - 1]))
        --split;

    const bool showsRunning = settings.showsRunningApps && !unpinnedRunningApps.isEmpty();
    entries.reserve(items.size() + (showsRunning ? unpinnedRunningApps.size() + 1 : 0) + 2);
    for (qsizetype i = 0; i < split; ++i)
        entries.append(DockEntry {items[i]});
    if (showsRunning) {
        entries.append(DockEntry::separator(QStringLiteral("running")));
        for (const RunningApp& app : unpinnedRunningApps)
            entries.append(DockEntry {app});
    }
    entries.append(DockEntry::separator(QStringLiteral("others")));
    for (qsizetype i = split; i < items.size(); ++i)
        entries.append(DockEntry {items[i]});
    if (settings.showsTrash)
        entries.append(DockEntry::trash());

    QList<DockEntry::LengthRule> rules;
    rules.reserve(entries.size());
    for (const DockEntry& entry : std::as_const(entries))
        rules.append(entry.lengthRule(settings.edge, this->collapsed));
    QList<double> lengths(rules.size());
    const auto barLength = [&](double unit) {
        for (qsizetype i = 0; i < rules.size(); ++i)
            lengths[i] = rules[i].at(unit);
        return DockMetrics::length(lengths);
    };
    const double preferred = usableIconSize(settings.iconSize, DockSettings().iconSize);
    const double minimum
        = std::min(preferred, usableIconSize(settings.minimumIconSize, DockSettings().minimumIconSize));
    iconSize = DockMetrics::fittingUnit(preferred, minimum, maxLength, barLength);

    if (settings.magnifies) {
        // Against the fitted size, so a bar that had to shrink still magnifies to magnifiedSize.
        const double factor = std::min(settings.magnifiedSize, largestMagnified) / iconSize;
        maxScale = std::isfinite(factor) ? std::max(factor, 1.0) : 1;
    }

    // Every widget counts, the collapsed ones included; each item of the profile is an entry.
    restLengths.reserve(rules.size());
    for (const DockEntry::LengthRule& rule : std::as_const(rules)) {
        restLengths.append(rule.at(iconSize));
        if (const auto across = rule.widgetThickness(iconSize))
            widgetThickness = std::max(widgetThickness.value_or(*across), *across);
    }
}

double DockDerived::fittingUnit(double preferred, double minimum, DockEdge edge, double maxLength) const
{
    QList<DockEntry::LengthRule> rules;
    rules.reserve(entries.size());
    for (const DockEntry& entry : entries)
        rules << entry.lengthRule(edge, collapsed);
    QList<double> lengths(rules.size());
    const auto barLength = [&](double candidate) {
        for (qsizetype i = 0; i < rules.size(); ++i)
            lengths[i] = rules[i].at(candidate);
        return DockMetrics::length(lengths);
    };
    return DockMetrics::fittingUnit(preferred, minimum, maxLength, barLength);
}

} // namespace pelvane
