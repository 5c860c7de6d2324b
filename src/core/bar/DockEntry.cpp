/*
 * Gives each kind of bar entry its identity, its icon behaviour and its length by switching on the
 * alternative held in the variant. Measuring has two steps: lengthRule() settles once what depends
 * on the item, the edge and the collapsed set, and LengthRule::at() then turns a unit into a
 * length. A rule is a snapshot, so it must be made anew when any of those inputs changes.
 */
#include "core/bar/DockEntry.h"

#include "core/bar/DockMetrics.h"
#include "core/json/JsonFields.h"

namespace pelvane {

std::optional<DockItem> DockEntry::item() const
{
    if (const auto* item = std::get_if<DockItem>(&value))
        return *item;
    return std::nullopt;
}

std::optional<RunningApp> DockEntry::runningApp() const
{
    if (const auto* app = std::get_if<RunningApp>(&value))
        return *app;
    return std::nullopt;
}

QString DockEntry::id() const
{
    switch (tag()) {
    case Case::item:
        return uuidText(std::get<DockItem>(value).id);
    case Case::running:
        // The prefixes keep the kinds apart, so a running application whose identity is "trash"
        // does not collide with the Trash.
        return QStringLiteral("running-") + std::get<RunningApp>(value).identity();
    case Case::separator:
        return QStringLiteral("separator-") + std::get<Separator>(value).name;
    case Case::trash:
        return QStringLiteral("trash");
    }
    return {};
}

// Must compare the same parts that id() formats; a change to one needs the same change in the
// other. Two entries can match here and still differ under ==, for example an item whose other
// fields were edited.
bool DockEntry::hasSameID(const DockEntry& other) const
{
    if (tag() != other.tag())
        return false;
    switch (tag()) {
    case Case::item:
        return std::get<DockItem>(value).id == std::get<DockItem>(other.value).id;
    case Case::running:
        return std::get<RunningApp>(value).identity() == std::get<RunningApp>(other.value).identity();
    case Case::separator:
        return std::get<Separator>(value).name == std::get<Separator>(other.value).name;
    case Case::trash:
        return true;
    }
    return false;
}

bool DockEntry::isIcon() const
{
    switch (tag()) {
    case Case::running:
    case Case::trash:
        return true;
    case Case::separator:
        return false;
    case Case::item:
        switch (std::get<DockItem>(value).kind.tag) {
        case DockItem::Kind::Case::app:
        case DockItem::Kind::Case::folder:
        case DockItem::Kind::Case::file:
        case DockItem::Kind::Case::link:
            return true;
        case DockItem::Kind::Case::spacer:
        case DockItem::Kind::Case::widget:
            return false;
        }
    }
    return false;
}

DockEntry::LengthRule DockEntry::lengthRule(DockEdge edge, const QSet<QUuid>& collapsed) const
{
    // A fresh rule is fixed with the value 0, so returning it untouched means no length.
    LengthRule rule;
    rule.m_edge = edge;
    switch (tag()) {
    case Case::separator:
        rule.m_value = DockMetrics::separatorLength;
        return rule;
    case Case::running:
    case Case::trash:
        rule.m_form = LengthRule::Form::perUnit;
        rule.m_value = 1;
        return rule;
    case Case::item:
        break;
    }
    const auto& item = std::get<DockItem>(value);
    // Widget data is filled in before the collapsed check returns: a collapsed widget then has
    // length 0 along the bar but still reports its thickness across it.
    if (item.kind.is(DockItem::Kind::Case::widget)) {
        rule.m_isWidget = true;
        rule.m_style = widgetStyle(item);
    }
    // A collapsed item takes no room, whatever its kind.
    if (collapsed.contains(item.id))
        return rule;
    switch (item.kind.tag) {
    case DockItem::Kind::Case::app:
    case DockItem::Kind::Case::folder:
    case DockItem::Kind::Case::file:
    case DockItem::Kind::Case::link:
        rule.m_form = LengthRule::Form::perUnit;
        rule.m_value = 1;
        break;
    case DockItem::Kind::Case::spacer:
        rule.m_form = LengthRule::Form::perUnit;
        // Taken at unit 1, the spacer's length is its share of any unit: a share of 0.5 gives 24
        // at unit 48.
        rule.m_value = DockMetrics::spacerLength(1, item.spacerSize());
        break;
    case DockItem::Kind::Case::widget:
        rule.m_form = LengthRule::Form::widget;
        break;
    }
    return rule;
}

double DockEntry::LengthRule::at(double unit) const
{
    switch (m_form) {
    case Form::fixed:
        return m_value;
    case Form::perUnit:
        return unit * m_value;
    case Form::widget: {
        const QSizeF frame = pelvane::size(unit, m_style, m_edge);
        // The length runs along the bar, so it is the width on a horizontal edge and the height on
        // a vertical one; widgetThickness() takes the opposite side.
        return isHorizontal(m_edge) ? frame.width() : frame.height();
    }
    }
    return 0;
}

std::optional<double> DockEntry::LengthRule::widgetThickness(double unit) const
{
    if (!m_isWidget)
        return std::nullopt;
    const QSizeF frame = pelvane::size(unit, m_style, m_edge);
    return isHorizontal(m_edge) ? frame.height() : frame.width();
}

double DockEntry::restLength(DockEdge edge, double unit, const QSet<QUuid>& collapsed) const
{
    // Builds the rule anew on each call; to measure at many units, keep the rule from lengthRule()
    // and call at() on it.
    return lengthRule(edge, collapsed).at(unit);
}

} // namespace pelvane
