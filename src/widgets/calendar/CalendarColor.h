#pragma once

#include "core/calendar/EventStoreRecords.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace pelvane {

// A calendar's colour as drawn: the store's, or the palette's highlight where it gives none.
inline QColor calendarColor(const StoreColor& color)
{
    if (color)
        return QColor::fromRgb(QRgb(*color));
    return QGuiApplication::palette().color(QPalette::Highlight);
}

} // namespace pelvane
