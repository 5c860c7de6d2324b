#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/host/TappableWidget.h"

#include <QFont>
#include <QPointer>
#include <QRectF>
#include <QStringList>

namespace pelvane {

class EventStoreService;

// What a calendar or reminders widget shows in place of its data while it may not read the
// store: the type's glyph on a faint square and, once the store has found no calendar service and
// the tile is large enough for it to be read, "No calendar service" (its tooltip says the whole). Nothing on
// Linux refuses access, so there is nothing to ask for: a click anywhere on it opens or closes the widget's
// popout, which says why the calendars are missing.
class EventStoreAccessPrompt final : public TappableWidget {
    Q_OBJECT
public:
    static constexpr qreal glyphShare = 0.62;
    static constexpr qreal symbolShare = 0.42;
    static constexpr qreal cornerShare = 0.24;
    static constexpr qreal fillOpacity = 0.08;
    static constexpr qreal minimumScale = 0.7;
    // The tile shows the text from these multiples of the row height (bottom) and of the column
    // width (side) on, both included.
    static constexpr qreal wideBottomWidth = 2.0;
    static constexpr qreal wideSideHeight = 1.3;
    static constexpr int bottomLines = 2;
    static constexpr int sideLines = 3;

    EventStoreAccessPrompt(WidgetContext context, EntityType type, QWidget* parent = nullptr);
    EventStoreAccessPrompt(
        WidgetContext context, EntityType type, EventStoreService* service, QWidget* parent = nullptr);

    EntityType type() const { return m_type; }

    // Whether a tile of this context is large enough for the text.
    static bool isWide(const WidgetContext& context);
    static QString symbolName(EntityType type);
    // Whether it says the calendar service is missing; false while the store is still being reached.
    bool tellsMissingService() const;

    // Where the glyph's square is drawn, and the text's lines with the box they fill (empty when
    // the tile shows the glyph alone), at the current size.
    QRectF glyphRect() const;
    QStringList textLines() const;
    QRectF textRect() const;
    QFont textFont() const;

protected:
    void click() override;
    void contextChanged() override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout {
        QRectF glyph;
        QRectF text;
        QFont font;
        QStringList lines;
        Qt::Alignment alignment;
    };
    Layout layOut() const;
    void followAccess();

    EntityType m_type;
    QPointer<EventStoreService> m_service;
};

} // namespace pelvane
