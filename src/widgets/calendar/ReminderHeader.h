#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/kit/WidgetContext.h"

#include <QWidget>

#include <optional>

namespace pelvane {

class ElidedLabel;

// The head of a reminders tile: the list glyph (a disc in the list's colour, blue for all lists,
// under a white bullet list) beside the number of open reminders, and the list's title ("Reminders"
// for all lists) below. Leading on a bottom Dock, centred on a side Dock; at most 1.2 row lengths
// wide and never squeezed in height. The number rolls upwards whenever it changes.
class ReminderHeader final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal glyphShare = 0.32;
    static constexpr qreal bulletShare = 0.55; // of the disc
    static constexpr qreal rowSpacingShare = 0.08;
    static constexpr qreal lineSpacingShare = 0.04;
    static constexpr qreal widthShare = 1.2;
    static constexpr qreal minimumScale = 0.7;

    ReminderHeader(WidgetContext context, qint64 count, std::optional<EventStoreCalendar> list,
        QWidget* parent = nullptr);

    void setContext(WidgetContext context);
    void setCount(qint64 count);
    void setList(std::optional<EventStoreCalendar> list);

    qint64 count() const { return m_count; }
    // The disc's colour.
    QColor glyphColor() const;
    ElidedLabel* countLabel() const { return m_countLabel; }
    ElidedLabel* titleLabel() const { return m_title; }
    // The width and height the header takes, the width already capped.
    QSizeF naturalSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    WidgetContext m_context;
    qint64 m_count = 0;
    std::optional<EventStoreCalendar> m_list;
    ElidedLabel* m_countLabel;
    ElidedLabel* m_title;
    QRectF m_glyph;
    // Grows with every change, so the figure always rolls upwards.
    double m_rolls = 0;
};

} // namespace pelvane
