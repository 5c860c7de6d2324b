/*
 * Builds one section of check boxes from the service's calendar list and replaces it whole when
 * that list changes. A change in the settings takes the lighter path through contextChanged(),
 * which only refreshes the boxes in place. The boxes hold no state of their own for this: their
 * bindings read and write the hidden calendars in the settings.
 */
#include "widgets/calendar/CalendarChecklist.h"

#include "core/Texts.h"
#include "widgets/calendar/CalendarColor.h"
#include "widgets/calendar/CalendarSettings.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/kit/AppearanceFollow.h"
#include "widgets/kit/CustomizeSection.h"
#include "widgets/kit/PopoutCheckbox.h"
#include "widgets/kit/PopoutStyle.h"
#include "widgets/kit/SystemColors.h"

#include <QLabel>
#include <QVBoxLayout>

namespace pelvane {

CalendarChecklist::CalendarChecklist(WidgetContext context, QWidget* parent)
    : CalendarChecklist(std::move(context), EventStoreService::shared(), parent)
{ }

CalendarChecklist::CalendarChecklist(WidgetContext context, EventStoreService* service, QWidget* parent)
    : PopoutView(std::move(context), parent)
    , m_service(service)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without a service there is nothing to follow, and build() shows the "No calendars" row.
    if (m_service) {
        connect(m_service, &EventStoreService::eventCalendarsChanged, this, [this] {
            // The signal alone is no reason to rebuild: an equal list keeps the present boxes.
            if (m_service->eventCalendars() != m_calendars)
                build();
        });
    }
    build();
}

void CalendarChecklist::build()
{
    // Null on the first build, which delete allows. The box pointers belong to the old section and
    // are dropped along with it.
    delete m_section;
    m_boxes.clear();
    m_calendars = m_service ? m_service->eventCalendars() : QList<EventStoreCalendar> {};
    m_section = new CustomizeSection(Text::localized("Show Events From"));
    if (m_calendars.isEmpty()) {
        auto* none = new QLabel(Text::localized("No calendars"));
        none->setTextFormat(Qt::PlainText);
        none->setFont(PopoutStyle::body());
        followAppearance(none, QPalette::WindowText, &SystemColors::secondaryLabel);
        m_section->addRow(none);
    }
    for (const EventStoreCalendar& calendar : m_calendars) {
        // Read from the view's context at each use, so a box follows writes made elsewhere.
        auto* box = new PopoutCheckbox(calendar.title, calendarColor(calendar.color),
            Binding<bool> {
                [this, id = calendar.id] {
                    // The settings list the hidden calendars, so the answer is turned round: with
                    // only "a" hidden, box "a" is off and "b" is on, and a calendar not yet known
                    // to the settings starts on. The id is captured by value because it must
                    // outlast the loop.
                    return !CalendarSettings::hiddenCalendars(context()).contains(id);
                },
                [this, id = calendar.id](bool on) { CalendarSettings::setHidden(!on, id, context()); },
            });
        box->setFont(PopoutStyle::body());
        m_section->addRow(box);
        m_boxes << box;
    }
    layout()->addWidget(m_section);
    // A child made after its parent was shown starts hidden, so a rebuilt section needs this to
    // appear at once.
    m_section->show();
}

void CalendarChecklist::contextChanged()
{
    for (PopoutCheckbox* box : m_boxes)
        box->refresh();
}

} // namespace pelvane
