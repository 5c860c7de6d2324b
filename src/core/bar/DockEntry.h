#pragma once

#include "core/bar/RunningApp.h"
#include "core/items/DockItem.h"
#include "core/settings/DockEdge.h"
#include "core/widgets/WidgetStyle.h"

#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>
#include <variant>

namespace pelvane {

// One entry of the bar: an item of the active profile, a running application that is not pinned, a
// separator, or the Trash.
struct DockEntry {
    struct Separator {
        // "running" before the running applications, "others" before the folders, files and links.
        QString name;
        friend bool operator==(const Separator&, const Separator&) = default;
    };
    struct Trash {
        friend bool operator==(const Trash&, const Trash&) = default;
    };

    // The cases in the order of the alternatives of `value`.
    enum class Case { item, running, separator, trash };

    std::variant<DockItem, RunningApp, Separator, Trash> value;

    static DockEntry separator(QString name) { return {Separator {std::move(name)}}; }
    static DockEntry trash() { return {Trash {}}; }

    Case tag() const { return Case(value.index()); }
    bool is(Case c) const { return tag() == c; }

    // The payload of an item or running entry; none for the other cases.
    std::optional<DockItem> item() const;
    std::optional<RunningApp> runningApp() const;

    // The same text for the same entry in every derivation: the item's UUID in upper case,
    // "running-" + the application's identity (its process id when the workspace gives no other),
    // "separator-" + name, or "trash".
    QString id() const;
    // Whether the other entry has the same id(), told without formatting either.
    bool hasSameID(const DockEntry& other) const;

    // Icons grow under the pointer and can be hovered: the Trash, running applications and items
    // of kind app, folder, file or link. Separators, spacers and widgets never are.
    bool isIcon() const;

    // The length along the bar at rest for that edge and unit: 0 for a collapsed item, 9 for a
    // separator, one unit for icons, the widget's length in its style, half a unit for a spacer
    // (a quarter for a small one).
    double restLength(DockEdge edge, double unit, const QSet<QUuid>& collapsed) const;

    // The rest length as a function of the unit, worked out once so that a bar can be measured at
    // many units (or many times) without looking up widget styles again.
    class LengthRule {
    public:
        double at(double unit) const;
        // For a widget item, collapsed or not: its size across the bar at that unit.
        std::optional<double> widgetThickness(double unit) const;

    private:
        friend struct DockEntry;
        enum class Form { fixed, perUnit, widget };
        Form m_form = Form::fixed;
        double m_value = 0; // the fixed length, or the share of the unit
        bool m_isWidget = false;
        DockEdge m_edge = DockEdge::bottom;
        WidgetStyle m_style;
    };
    LengthRule lengthRule(DockEdge edge, const QSet<QUuid>& collapsed) const;

    friend bool operator==(const DockEntry&, const DockEntry&) = default;
};

} // namespace pelvane
