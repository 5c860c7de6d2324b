/*
 * Shows one reminder as a check button beside a title and an optional due line, and routes clicks
 * to one of two callbacks. setReminder() derives the colours, the strike-through and the overdue
 * state from the reminder, the done flag and the time it is given. A click changes nothing in the
 * row itself; the new state has to come back through setReminder().
 */
#include "widgets/calendar/ReminderPopoutRow.h"

#include "widgets/calendar/ReminderCheckButton.h"
#include "widgets/kit/DateLineFormat.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/TimeFormat.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelvane {

ReminderPopoutRow::ReminderPopoutRow(ReminderItem reminder, std::function<void(const ReminderItem&)> complete,
    std::function<void(const QString&)> undo, QWidget* parent)
    : QWidget(parent)
    , m_reminder(std::move(reminder))
    , m_check(new ReminderCheckButton(checkSize,
          [this, complete = std::move(complete), undo = std::move(undo)] {
              // m_done is read at the click, not at construction, so the one button serves both
              // directions as the row changes.
              if (m_done)
                  undo(m_reminder.id);
              else
                  complete(m_reminder);
          }))
    , m_title(new ElidedLabel)
    , m_due(new ElidedLabel)
{
    setMinimumHeight(minimumRowHeight);
    m_title->setFont(PopoutStyle::body());
    m_due->setFont(PopoutStyle::caption());
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    texts->addWidget(m_title);
    texts->addWidget(m_due);
    // The button and labels were created without a parent. Being added to this layout, directly or
    // through `texts`, makes them children of the row, which then deletes them.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(m_check, 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    setReminder(m_reminder, false, QDateTime::currentDateTime());
}

QString ReminderPopoutRow::dueText(const QDateTime& due, const QLocale& locale)
{
    // Converted before it is split, so date and time belong to the same zone: 23:30 UTC on the
    // 11th reads as 00:30 on the 12th at UTC+1.
    const QDateTime local = due.toLocalTime();
    const TimeFormat time {TimeFormat::hourMinutePattern(locale), true};
    return locale.toString(local.date(), DateLineFormat::dayMonthPattern(locale)) + QStringLiteral(", ")
        + time.format(local.time(), locale);
}

void ReminderPopoutRow::setReminder(ReminderItem reminder, bool done, const QDateTime& now)
{
    m_reminder = std::move(reminder);
    m_done = done;
    m_check->setTint(ReminderCheckButton::color(m_reminder.color));
    m_check->setDone(done);
    m_title->setText(m_reminder.title);
    QFont title = PopoutStyle::body();
    title.setStrikeOut(done);
    m_title->setFont(title);
    m_title->setColor(done ? SystemColors::secondaryLabel() : SystemColors::label());
    // Without a due date the label keeps its old text but is hidden, and the layout gives its
    // space to the title.
    m_due->setVisible(m_reminder.dueDate.has_value());
    // A reminder due exactly at `now` is not overdue yet. The result is stored, so a date that
    // passes later turns red only at the next call.
    m_overdue = !done && m_reminder.dueDate && *m_reminder.dueDate < now;
    m_dueColor = m_overdue ? SystemColors::red() : SystemColors::secondaryLabel();
    if (m_reminder.dueDate) {
        m_due->setText(dueText(*m_reminder.dueDate));
        m_due->setColor(m_dueColor);
    }
}

} // namespace pelvane
