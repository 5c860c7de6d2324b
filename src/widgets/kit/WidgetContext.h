#pragma once

#include "core/items/DockItem.h"
#include "core/settings/DockEdge.h"
#include "core/widgets/WidgetStyle.h"
#include "widgets/kit/Binding.h"
#include "widgets/kit/TimeFormat.h"

#include <QFont>
#include <QLocale>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace pelvane {

class DockModel;
class FocusTimer;
class QuickTimer;
struct PomodoroConfig;

// What every widget view, menu, popout and customize page is handed: the widget's item as it was
// when the context was built, the model, and the geometry that follows from the Dock's edge and
// its fitted icon size. A plain value, built afresh on every change and never edited; everything
// derived from it (insets, fonts, bindings) is worked out on each read.
struct WidgetContext {
    DockItem item;
    DockModel* model = nullptr;
    DockEdge edge = DockEdge::bottom;
    // The bar's fitted icon size (the model's derived one), not the icon-size setting.
    double unit = 0;
    WidgetStyle style;
    QSizeF size;

    // The context of a widget item as the model shows it now. The bar's widget host and the
    // popout build theirs through this one function.
    static WidgetContext make(const DockItem& item, DockModel& model);

    // The length every size of a widget view is a share of: the widget's height on a bottom Dock,
    // the row height of the unit on a side Dock, so fonts match across edges.
    double referenceHeight() const;

    // The item's option; none when the key is absent (a stored empty text is an empty text).
    std::optional<QString> setting(const QString& key) const;

    // The standard inset of widget content (left is the leading side).
    QMarginsF padding() const;
    // The padding with less above and below, for tiles that stack rings: 0.1 of the reference height.
    QMarginsF stackPadding() const;
    // The padding of list layouts (agendas, reminder lists): 0.08 of the reference height above
    // and below, the standard inset at the sides.
    QMarginsF listPadding() const;

    QFont captionFont() const;
    QFont bodyFont() const;
    QFont headlineFont() const;
    // With digits of one width, so changing numbers do not shift.
    QFont titleFont() const;

    // A text option. Reads the default when the key is absent; every write is stored, the default
    // and an empty text included.
    Binding<QString> binding(const QString& key, const QString& defaultValue) const;
    // An integer option. Reads the default when the key is absent or its text is not a strict
    // integer; writing the default removes the key, so only values that differ are stored.
    Binding<qint64> binding(const QString& key, qint64 defaultValue) const;

    // The hour-and-minute format of clock-like widgets: the locale's short time format, without
    // the am/pm marker on a side Dock to save width.
    TimeFormat timeFormat(const QLocale& locale = QLocale()) const;

    // The running state of a focus-timer or quick-timer item, fetched from the model or made from
    // the item's settings. Only for a context with a model.
    std::shared_ptr<FocusTimer> focusTimer() const;
    std::shared_ptr<QuickTimer> quickTimer() const;
    // Edits the focus timer's configuration: its five settings are rewritten and its timer takes it.
    void updateFocusConfig(const std::function<void(PomodoroConfig&)>& change) const;
};

} // namespace pelvane
