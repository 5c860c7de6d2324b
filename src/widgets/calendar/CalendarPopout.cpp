/*
 * Shows today's and tomorrow's events in a popout and keeps them current. Service signals, the
 * timeline, a new context and being shown all lead to refresh(), which gathers everything visible
 * into a Shown value. Only when that differs from m_shown does build() replace the whole body, so
 * widgets are not updated one by one. The body holds a header, then either the event sections or
 * an explanation, then a footer. The calendar checklist is a separate page, pushed onto the
 * popout's navigation.
 */
#include "widgets/calendar/CalendarPopout.h"

#include "core/Texts.h"
#include "core/calendar/CalendarRules.h"
#include "model/DockModel.h"
#include "widgets/calendar/CalendarChecklist.h"
#include "widgets/calendar/CalendarPopoutRow.h"
#include "widgets/calendar/CalendarSettings.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/DateLineFormat.h"
#include "widgets/kit/PopoutPushButton.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/ViewEnvironment.h"
#include "widgets/popout/PopoutButton.h"
#include "widgets/popout/PopoutContainer.h"
#include "widgets/popout/PopoutFooter.h"
#include "widgets/popout/PopoutHeader.h"
#include "widgets/popout/PopoutNavigation.h"
#include "widgets/popout/PopoutSection.h"

#include <QLabel>
#include <QShowEvent>
#include <QTimeZone>
#include <QVBoxLayout>

namespace pelvane {

namespace {

constexpr int rowSpacing = 2;

// Plain text is set explicitly because a QLabel otherwise guesses whether its text is markup.
QLabel* secondaryText(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setFont(PopoutStyle::body());
    followAppearance(label, QPalette::WindowText, &SystemColors::secondaryLabel);
    return label;
}

} // namespace

// The parameter has already been moved into the base when the timeline is made, so the model is
// read through this->context().
CalendarPopout::CalendarPopout(WidgetContext context, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(EventStoreService::shared())
    , m_timeline(*this, this->context().model, period, [this] { refresh(); })
    , m_guard(*this, m_service)
{
    connectService();
}

// Takes the clock, scheduler and service from the caller instead of the model and the shared
// service; the rest is the same.
CalendarPopout::CalendarPopout(WidgetContext context, const Clock& clock, Scheduler& scheduler,
    EventStoreService* service, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(service)
    , m_timeline(*this, clock, scheduler, period, [this] { refresh(); })
    , m_guard(*this, service)
{
    connectService();
}

void CalendarPopout::connectService()
{
    // build() adds the body to layout(), so the layout must exist before the first refresh()
    // below.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_service) {
        connect(m_service, &EventStoreService::eventAccessChanged, this, &CalendarPopout::refresh);
        connect(m_service, &EventStoreService::eventsChanged, this, &CalendarPopout::refresh);
        connect(m_service, &EventStoreService::eventCalendarsChanged, this, &CalendarPopout::refresh);
    }
    refresh();
}

QString CalendarPopout::weekdayTitle(QDate date, const QLocale& locale)
{
    return locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
}

// For example, the pattern "ddd, d MMM" loses its weekday, then the leading comma and space, and
// ends as "d MMMM", which gives "5 March" in English.
QString CalendarPopout::dayMonthText(QDate date, const QLocale& locale)
{
    // The locale's own order and punctuation of day and month, from the date line without its
    // weekday, with the month in full.
    QString pattern = DateLineFormat::pattern(locale);
    // The bracketed form goes first; removing the bare "ddd" before it would leave an empty pair
    // of brackets.
    pattern.remove(QStringLiteral("(ddd)"));
    pattern.remove(QStringLiteral("ddd"));
    const auto isJoin
        = [](QChar c) { return c.isSpace() || c == u',' || c == u'.' || c == u'-' || c == u'/'; };
    while (!pattern.isEmpty() && isJoin(pattern.front()))
        pattern.remove(0, 1);
    // Fewer characters are trimmed here than at the front: a closing full stop stays, since it can
    // belong to the day number, as in "d.".
    while (!pattern.isEmpty() && (pattern.back().isSpace() || pattern.back() == u','))
        pattern.chop(1);
    pattern.replace(QStringLiteral("MMM"), QStringLiteral("MMMM"));
    return locale.toString(date, pattern);
}

void CalendarPopout::contextChanged()
{
    refresh();
}

void CalendarPopout::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for instance when a minimised window is
    // restored, and does not activate the service again.
    PopoutView::showEvent(event);
    // Only when access was given already: opening the popout never asks.
    if (!event->spontaneous() && m_service && m_service->eventAccess() == EventStoreAccess::granted)
        m_service->activate(EntityType::event);
    // The page stack is known only once the popout is placed in its panel.
    refresh();
}

// Finds the title by the calendar's identifier. The result is empty without a service or when no
// listed calendar has that identifier.
std::optional<QString> CalendarPopout::calendarName(const CalendarEventItem& event) const
{
    if (!m_service)
        return std::nullopt;
    for (const EventStoreCalendar& calendar : m_service->eventCalendars()) {
        if (calendar.id == event.calendarIdentifier)
            return calendar.title;
    }
    return std::nullopt;
}

// Collects all that the body depends on before touching any widget. Anything new that build()
// displays has to go into Shown as well, or a change in it alone would not lead to a rebuild.
void CalendarPopout::refresh()
{
    const QDateTime now = m_timeline.date();
    Shown next;
    next.granted = m_service && m_service->eventAccess() == EventStoreAccess::granted;
    next.missingService = !m_service || m_service->eventAccess() == EventStoreAccess::denied;
    // The button needs both access and a page stack to push onto. The stack is looked up from this
    // widget's surroundings, so the answer can change once the popout is placed.
    next.canPush = next.granted && ViewEnvironment::value(this, popoutNavigation);
    next.day = now.date();
    if (next.granted) {
        const QList<CalendarEventItem> visible
            = CalendarSettings::visibleEvents(m_service->events(), context());
        const auto [today, tomorrow] = daySections(visible, now, QTimeZone::systemTimeZone());
        QList<CalendarEventItem> allDay;
        QList<CalendarEventItem> timed;
        // Only today is split; tomorrow's all-day events stay among tomorrow's others. Appending
        // keeps the order within each part.
        for (const CalendarEventItem& event : today.events)
            (event.isAllDay ? allDay : timed).append(event);
        // The order must match the titles array in build(), which is indexed by the same position.
        next.days = {allDay, timed, tomorrow.events};
        for (const auto& day : next.days) {
            for (const CalendarEventItem& event : day) {
                // These lists run on across all three days in display order. With one all-day and
                // two timed events today, tomorrow's first event has index 3.
                next.names << calendarName(event);
                next.times << CalendarPopoutRow::timeText(event, now);
                // An event that ends exactly now counts as ended. build() does not read the times
                // or these flags; they are here so that a change in them makes the snapshots
                // differ.
                next.ended << (event.endDate <= now);
            }
        }
    }
    // A timeline tick that alters nothing shown leaves the widgets, and any pointers to them, as
    // they are.
    if (m_shown != next) {
        m_shown = std::move(next);
        build();
    }
}

// Every call discards the previous header, rows and buttons, so pointers to them must not be kept
// across a refresh().
void CalendarPopout::build()
{
    // The old body may hold the button whose click led here: it goes once that is over.
    if (m_body) {
        // Taken out of the layout and hidden at once, so that the old body neither takes up room
        // nor shows beside the new one until it is deleted.
        layout()->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // These point into the old body. Some are not made again in every state, so they are cleared
    // here rather than left dangling.
    m_header = nullptr;
    m_calendarsButton = nullptr;
    m_missingService = nullptr;
    m_openButton = nullptr;
    m_sections.clear();
    m_rows.clear();
    const Shown& shown = *m_shown;
    const QDateTime now = m_timeline.date();
    const QPointer<EventStoreService> service = m_service;

    auto* content = new QWidget;
    auto* blocks = new QVBoxLayout(content);
    blocks->setContentsMargins(0, 0, 0, 0);
    blocks->setSpacing(PopoutContainer::spacing);
    if (shown.canPush) {
        m_calendarsButton = new PopoutPushButton(Text::localized("Calendars…"), false);
        connect(m_calendarsButton, &QAbstractButton::clicked, this, &CalendarPopout::pushCalendars);
    }
    m_header = new PopoutHeader(QStringLiteral("calendar"), SystemColors::red(), weekdayTitle(shown.day),
        dayMonthText(shown.day), m_calendarsButton);
    m_header->setTint(&SystemColors::red);
    blocks->addWidget(m_header);

    // If access is neither denied nor granted, both branches are passed over and the body is just
    // header and footer.
    if (shown.missingService) {
        // Nothing to ask for: the events come by themselves once the service runs.
        m_missingService = secondaryText(EventStoreService::noServiceExplanation());
        m_missingService->setWordWrap(true);
        // As tall as its lines at the popout's width: a label's own hint wraps at a width it picks.
        m_missingService->setMinimumHeight(
            m_missingService->heightForWidth(PopoutContainer::standardWidth - 2 * PopoutContainer::padding));
        blocks->addWidget(m_missingService);
    } else if (shown.granted) {
        Workspace* workspace = context().model ? context().model->workspace() : nullptr;
        const QString titles[]
            = {Text::localized("All Day"), Text::localized("Today"), Text::localized("Tomorrow")};
        // Counts events across the sections, in step with shown.names. A skipped empty all-day
        // section added no names, so the count stays right.
        qsizetype index = 0;
        for (qsizetype day = 0; day < shown.days.size(); ++day) {
            const QList<CalendarEventItem>& events = shown.days[day];
            // "All Day" only when today has such events; the other two always.
            if (day == 0 && events.isEmpty())
                continue;
            auto* list = new QWidget;
            auto* rows = new QVBoxLayout(list);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(rowSpacing);
            if (events.isEmpty())
                rows->addWidget(secondaryText(Text::localized("No events")));
            for (const CalendarEventItem& event : events) {
                auto* row = new CalendarPopoutRow(event, shown.names.value(index++), now, service, workspace);
                rows->addWidget(row);
                m_rows << row;
            }
            auto* section = new PopoutSection(titles[day], list);
            blocks->addWidget(section);
            m_sections << section;
        }
    }

    if (service && !service->canOpenApp(EntityType::event)) {
        // Where the button would be, why there is none.
        blocks->addWidget(
            new PopoutFooter({secondaryText(EventStoreService::noApplicationText(EntityType::event))}));
    } else {
        // The callback holds a guarded copy of the service pointer, so a click after the service
        // has gone does nothing.
        m_openButton = new PopoutButton(
            Text::localized("Open Calendar"), QStringLiteral("arrow.up.forward.app"), true, [service] {
                if (service)
                    service->openCalendar(std::nullopt);
            });
        blocks->addWidget(new PopoutFooter({m_openButton}));
    }
    m_body = new PopoutContainer(PopoutContainer::standardWidth, content, this);
    layout()->addWidget(m_body);
    m_body->show();
}

// The stack is looked up again at the click, and without one nothing happens. The factory captures
// the service and not this view, so it does not depend on the view still being there when it runs.
void CalendarPopout::pushCalendars()
{
    PopoutNavigation* navigation = ViewEnvironment::value(this, popoutNavigation);
    if (!navigation)
        return;
    const QPointer<EventStoreService> service = m_service;
    navigation->push(Text::localized("Calendars"),
        [service](const WidgetContext& context, QWidget* parent) -> PopoutView* {
            return new CalendarChecklist(context, service, parent);
        });
}

} // namespace pelvane
