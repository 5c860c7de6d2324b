/*
 * Builds the form for one alarm and stores its fields in the model on save. The constructor copies
 * the item's settings into the fields and m_weekdays once. A click on a day changes only that set,
 * and showDays() then redraws the buttons and the note from it. The settings are written only in
 * write(), so until then the alarm keeps its stored time, days and label.
 */
#include "widgets/time/AlarmEditorWindow.h"

#include "core/Texts.h"
#include "core/text/SpacesAndTabs.h"
#include "model/DockModel.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/FocusRing.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/TimeFormat.h"
#include "widgets/time/AlarmClock.h"
#include "widgets/time/AlarmSettings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QToolButton>

namespace pelvane {

AlarmEditorWindow* AlarmEditorWindow::show(const WidgetContext& context)
{
    if (AlarmClock* alarms = AlarmSettings::clock(context))
        alarms->attach(*context.model);
    return showEditor(open, context);
}

AlarmEditorWindow::AlarmEditorWindow(const WidgetContext& context)
    : ItemEditorWindow(context, Text::localized("Alarm"), windowSize)
    , m_time(new QTimeEdit)
    , m_label(new QLineEdit(context.setting(AlarmSchedule::labelKey).value_or(QString())))
    , m_note(new QLabel)
{
    const AlarmSchedule schedule(context.item.settings);
    const Calendar calendar = AlarmSettings::calendar();
    m_weekdays = schedule.weekdays;
    // Hours and minutes as the clocks show them: the region's 12 or 24 hours, never seconds.
    m_time->setDisplayFormat(TimeFormat::hourMinutePattern());
    m_time->setTime(AlarmSettings::time(schedule));
    m_label->setPlaceholderText(Text::localized("Alarm"));

    auto* days = new QHBoxLayout;
    days->setSpacing(4);
    // Slot i of m_dayOrder and of m_dayButtons stands for the same day, which showDays() relies
    // on; in a week that begins on Monday, slot 0 holds 2.
    m_dayOrder = AlarmSchedule::orderedWeekdays(calendar);
    for (std::size_t i = 0; i < m_dayOrder.size(); ++i) {
        const int weekday = m_dayOrder[i];
        auto* button = new QToolButton;
        // QLocale counts from Monday = 1 to Sunday = 7, the settings from Sunday = 1, hence the
        // conversion: 1 becomes 7 and 2 becomes 1.
        button->setText(calendar.locale.dayName(Calendar::dayOfWeek(weekday), QLocale::NarrowFormat));
        button->setFixedSize(dayButtonSide, dayButtonSide);
        button->setAutoRaise(true);
        // Read by the day's full name, chosen or not as its checked state.
        button->setCheckable(true);
        button->setAccessibleName(calendar.locale.dayName(Calendar::dayOfWeek(weekday), QLocale::LongFormat));
        // The keyboard focus shows as the kit's ring, which reads on a chosen day's brand red too.
        FocusRing::surround(button);
        connect(button, &QToolButton::clicked, this, [this, weekday] { toggleDay(weekday); });
        days->addWidget(button);
        m_dayButtons[i] = button;
    }
    days->addStretch();

    QFont caption = m_note->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    m_note->setFont(caption);
    m_note->setForegroundRole(QPalette::PlaceholderText);

    form().addRow(Text::localized("Time"), m_time);
    form().addRow(Text::localized("Repeat"), days);
    form().addRow(Text::localized("Label"), m_label);
    form().addRow(m_note);
    // Only now, as it touches all seven buttons and the note.
    showDays();
    // A style sheet keeps the palette of the appearance it was applied in: the day buttons' sheets name
    // the text colour of the appearance and are applied again after a switch.
    onAppearanceChange(this, [this] { showDays(); });
}

void AlarmEditorWindow::toggleDay(int weekday)
{
    // remove() tells whether the day was in the set, so one call both tests and clears it: from
    // {2, 3} a click on 3 leaves {2}, the next one gives {2, 3} again.
    if (!m_weekdays.remove(weekday))
        m_weekdays.insert(weekday);
    showDays();
}

void AlarmEditorWindow::showDays()
{
    const QString brand = SystemColors::brand().name();
    for (std::size_t i = 0; i < m_dayButtons.size(); ++i) {
        const bool selected = m_weekdays.contains(m_dayOrder[i]);
        // A clicked button has already flipped its own check mark; the set has the last word here.
        // setChecked() does not emit clicked, so this never leads back into toggleDay().
        m_dayButtons[i]->setChecked(selected);
        // The radius of 11 is half of dayButtonSide, which makes the square a circle; change both
        // together. HexArgb keeps the label colour's alpha, which plain name() would drop.
        m_dayButtons[i]->setStyleSheet((selected
                ? QStringLiteral("QToolButton { border-radius: 11px; background: %1; color: white; "
                                 "font-size: 11px; font-weight: 600; }")
                      .arg(brand)
                : QStringLiteral("QToolButton { border-radius: 11px; background: rgba(128, 128, 128, 20); "
                                 "color: %1; font-size: 11px; font-weight: 600; }")
                      .arg(SystemColors::label().name(QColor::HexArgb))));
    }
    m_note->setText(m_weekdays.isEmpty() ? Text::localized("Rings once, then switches off.")
                                         : Text::localized("Rings while pelvane is running."));
}

void AlarmEditorWindow::write()
{
    const WidgetContext& c = context();
    const QTime time = m_time->time();
    // 7:00 stands in for an invalid time. Only the time and days texts of this schedule are used;
    // the switch is stored separately below, so saving also turns on an alarm that was off.
    const AlarmSchedule schedule(
        time.isValid() ? time.hour() : 7, time.isValid() ? time.minute() : 0, m_weekdays, true);
    const QUuid& id = c.item.id;
    c.model->setSetting(schedule.timeSetting(), AlarmSchedule::timeKey, id);
    const QString days = schedule.daysSetting();
    c.model->setSetting(days.isEmpty() ? std::nullopt : std::optional(days), AlarmSchedule::daysKey, id);
    const QString label = trimmedSpacesAndTabs(m_label->text()).toString();
    c.model->setSetting(label.isEmpty() ? std::nullopt : std::optional(label), AlarmSchedule::labelKey, id);
    c.model->setSetting(QStringLiteral("1"), AlarmSchedule::enabledKey, id);
    // A snooze rings whatever the switch says, so the new settings alone would not end it.
    if (AlarmClock* alarms = AlarmSettings::clock(c))
        alarms->cancelSnooze(id);
}

} // namespace pelvane
