#pragma once

#include "core/calendar/EventStoreRecords.h"
#include "widgets/kit/WidgetContext.h"

#include <QWidget>

#include <functional>

namespace pelvane {

class FittedLines;
class ReminderCheckButton;
class ReminderUndoButton;

// One reminder on a reminders tile: its round button, then its title. A ticked-off reminder shows a
// filled check and a struck-through, dimmed title and, on a bottom Dock, an "Undo" at the trailing
// end; its buttons undo the tick. The row itself takes no clicks: a click beside the buttons belongs
// to the tile. Known by the reminder's id.
class ReminderRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal spacingShare = 0.07;
    static constexpr qreal checkShare = 0.19;
    static constexpr qreal minimumScale = 0.7;

    // `complete` and `undo` are what the buttons do with the reminder.
    ReminderRow(WidgetContext context, ReminderItem reminder,
        std::function<void(const ReminderItem&)> complete, std::function<void(const QString&)> undo,
        QWidget* parent = nullptr);

    const QString& id() const { return m_reminder.id; }
    const ReminderItem& reminder() const { return m_reminder; }
    void setContext(WidgetContext context);
    void setReminder(ReminderItem reminder, bool done);
    bool isDone() const { return m_done; }

    ReminderCheckButton* checkButton() const { return m_check; }
    FittedLines* title() const { return m_title; }
    // Shown only while the reminder is done on a bottom Dock.
    QWidget* undoButton() const;

    // The height the row needs at `width`.
    qreal heightFor(qreal width) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    WidgetContext m_context;
    ReminderItem m_reminder;
    bool m_done = false;
    ReminderCheckButton* m_check;
    FittedLines* m_title;
    ReminderUndoButton* m_undo;
};

// The "Undo" text of a reminder row and the popout's undo bar: a borderless button in its font and
// colour.
class ReminderUndoButton final : public QWidget {
    Q_OBJECT
public:
    explicit ReminderUndoButton(std::function<void()> action, QWidget* parent = nullptr);

    void setTextFont(const QFont& font);
    void setColor(QColor color);
    QSize sizeHint() const override;
    // Runs the action, as a click does.
    void click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> m_action;
    QFont m_font;
    QColor m_color;
};

} // namespace pelvane
