/*
 * Gathers what a widget view needs from an item and the model, and derives insets, fonts, option
 * bindings and timers from it. make() copies the item and the Dock's geometry once; the insets and
 * fonts then scale with referenceHeight(), except the side insets on a side Dock. Reads of options
 * come from the copied item, while writes go to the model, so a change shows only in a context
 * built afterwards.
 */
#include "widgets/kit/WidgetContext.h"

#include "core/text/StrictInteger.h"
#include "model/DockModel.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/time/FocusTimer.h"
#include "widgets/time/QuickTimer.h"

#include <QPointer>

namespace pelvane {

namespace {

// Shares of the reference height.
constexpr double paddingVerticalShare = 0.14;
constexpr double paddingBottomHorizontalShare = 0.2;
// On a side Dock the leading and trailing insets are a share of the column width.
constexpr double paddingSideHorizontalShare = 0.1;
constexpr double stackPaddingVerticalShare = 0.1;
constexpr double listPaddingVerticalShare = 0.08;
constexpr double captionShare = 0.18;
constexpr double bodyShare = 0.21;
constexpr double headlineShare = 0.24;
constexpr double titleShare = 0.36;

} // namespace

WidgetContext WidgetContext::make(const DockItem& item, DockModel& model)
{
    WidgetContext context;
    context.item = item;
    context.model = &model;
    context.edge = model.layout().settings.edge;
    context.unit = model.derived().iconSize;
    context.style = widgetStyle(item);
    // Needs unit, style and edge filled in first. The namespace is spelled out because the member
    // of the same name would hide the function.
    context.size = pelvane::size(context.unit, context.style, context.edge);
    return context;
}

double WidgetContext::referenceHeight() const
{
    return isHorizontal(edge) ? size.height() : rowHeight(unit);
}

std::optional<QString> WidgetContext::setting(const QString& key) const
{
    const auto found = item.settings.constFind(key);
    if (found == item.settings.cend())
        return std::nullopt;
    return *found;
}

QMarginsF WidgetContext::padding() const
{
    // At a reference height of 50 the insets are 7 above and below and, on a bottom Dock, 10 at
    // the sides. A side Dock 80 wide gets 8 at the sides instead, whatever the row height.
    const double h = referenceHeight();
    const double vertical = paddingVerticalShare * h;
    const double horizontal
        = isHorizontal(edge) ? paddingBottomHorizontalShare * h : paddingSideHorizontalShare * size.width();
    return QMarginsF(horizontal, vertical, horizontal, vertical);
}

QMarginsF WidgetContext::stackPadding() const
{
    // Only top and bottom are replaced, so the sides keep following padding(): a reference height
    // of 50 gives 5 instead of 7.
    QMarginsF insets = padding();
    const double vertical = stackPaddingVerticalShare * referenceHeight();
    insets.setTop(vertical);
    insets.setBottom(vertical);
    return insets;
}

QMarginsF WidgetContext::listPadding() const
{
    QMarginsF insets = padding();
    // At a reference height of 50 this leaves 4 above and below.
    const double vertical = listPaddingVerticalShare * referenceHeight();
    insets.setTop(vertical);
    insets.setBottom(vertical);
    return insets;
}

QFont WidgetContext::captionFont() const
{
    return SystemFont::ofSize(captionShare * referenceHeight(), QFont::Medium);
}

QFont WidgetContext::bodyFont() const
{
    return SystemFont::ofSize(bodyShare * referenceHeight(), QFont::Medium);
}

QFont WidgetContext::headlineFont() const
{
    return SystemFont::ofSize(headlineShare * referenceHeight(), QFont::DemiBold);
}

QFont WidgetContext::titleFont() const
{
    return SystemFont::monospacedDigits(SystemFont::ofSize(titleShare * referenceHeight(), QFont::DemiBold));
}

Binding<QString> WidgetContext::binding(const QString& key, const QString& defaultValue) const
{
    // The model is found by pointer and the item by id when the value is written, so a binding
    // made from an older context writes to the live item.
    const QPointer<DockModel> target = model;
    // The getter reads this copy, so after a write the same binding still returns the old text
    // until it is made again from a new context.
    const WidgetContext captured = *this;
    return {
        [captured, key, defaultValue] { return captured.setting(key).value_or(defaultValue); },
        [target, id = item.id, key](QString value) {
            if (target)
                target->setSetting(std::move(value), key, id);
        },
    };
}

Binding<qint64> WidgetContext::binding(const QString& key, qint64 defaultValue) const
{
    const QPointer<DockModel> target = model;
    const WidgetContext captured = *this;
    return {
        [captured, key, defaultValue] {
            const std::optional<QString> text = captured.setting(key);
            // A stored text that is no integer only reads as the default; it stays in the settings
            // until a value is written.
            return text ? strictInteger(*text).value_or(defaultValue) : defaultValue;
        },
        [target, id = item.id, key, defaultValue](qint64 value) {
            if (!target)
                return;
            // With a default of 25, writing 25 passes no value and writing 30 passes "30".
            target->setSetting(
                value == defaultValue ? std::nullopt : std::optional(QString::number(value)), key, id);
        },
    };
}

TimeFormat WidgetContext::timeFormat(const QLocale& locale) const
{
    // The pattern keeps its am/pm token on a side Dock too, and format() takes the marker out of
    // the finished text: "h:mm AP" shows 15:05 as "3:05".
    return TimeFormat {TimeFormat::hourMinutePattern(locale), isHorizontal(edge)};
}

// The bindings skip a write when there is no model, but this method and the two below dereference
// it, so a default-built context must not reach them.
std::shared_ptr<FocusTimer> WidgetContext::focusTimer() const
{
    Q_ASSERT(model);
    return FocusTimer::of(*model, item.id);
}

std::shared_ptr<QuickTimer> WidgetContext::quickTimer() const
{
    Q_ASSERT(model);
    return QuickTimer::of(*model, item.id);
}

void WidgetContext::updateFocusConfig(const std::function<void(PomodoroConfig&)>& change) const
{
    Q_ASSERT(model);
    FocusTimer::updateFocusConfig(*model, item.id, change);
}

} // namespace pelvane
