#pragma once

#include "core/calendar/EventStoreRecords.h"

#include <QDateTime>
#include <QLocale>
#include <QWidget>

#include <functional>

namespace pelvane {

class ElidedLabel;
class ReminderCheckButton;

// One reminder in the reminders popout: its round button, its title (struck through and dimmed
// once ticked off) and, when it has one, its due date below, red while overdue and open. The button
// ticks the reminder off, or undoes the tick. Known by the reminder's id.
class ReminderPopoutRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal checkSize = 16;
    static constexpr int spacing = 8;
    static constexpr int minimumRowHeight = 20;

    ReminderPopoutRow(ReminderItem reminder, std::function<void(const ReminderItem&)> complete,
        std::function<void(const QString&)> undo, QWidget* parent = nullptr);

    const QString& id() const { return m_reminder.id; }
    const ReminderItem& reminder() const { return m_reminder; }
    bool isDone() const { return m_done; }
    // Shows the reminder as it is at `now`: done or open, its due date overdue or not.
    void setReminder(ReminderItem reminder, bool done, const QDateTime& now);

    ReminderCheckButton* checkButton() const { return m_check; }
    ElidedLabel* titleLabel() const { return m_title; }
    // Hidden without a due date.
    ElidedLabel* dueLabel() const { return m_due; }
    // Due before the moment it was last shown at, and not done: the date is red.
    bool isOverdue() const { return m_overdue; }
    const QColor& dueColor() const { return m_dueColor; }

    // Day and abbreviated month in the locale's order, then hours and minutes ("Dec 12, 3:30 PM").
    static QString dueText(const QDateTime& due, const QLocale& locale = QLocale());

private:
    ReminderItem m_reminder;
    bool m_done = false;
    bool m_overdue = false;
    QColor m_dueColor;
    ReminderCheckButton* m_check;
    ElidedLabel* m_title;
    ElidedLabel* m_due;
};

} // namespace pelvane
