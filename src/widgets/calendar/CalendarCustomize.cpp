/*
 * Builds a settings panel whose all-day switch reads and writes CalendarSettings directly, and
 * whose calendar checklist exists only while the service grants access. The constructor lays out
 * the fixed section, then follow() adds or removes the checklist, once at the start and again at
 * each access change. A new context is passed on by contextChanged().
 */
#include "widgets/calendar/CalendarCustomize.h"

#include "core/Texts.h"
#include "widgets/calendar/CalendarChecklist.h"
#include "widgets/calendar/CalendarSettings.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/kit/CustomizeSection.h"
#include "widgets/kit/CustomizeToggle.h"
#include "widgets/kit/PopoutSwitch.h"
#include "widgets/popout/PopoutContainer.h"

#include <QVBoxLayout>

namespace pelvane {

CalendarCustomize::CalendarCustomize(WidgetContext context, QWidget* parent)
    : CalendarCustomize(std::move(context), EventStoreService::shared(), parent)
{ }

CalendarCustomize::CalendarCustomize(WidgetContext context, EventStoreService* service, QWidget* parent)
    : CustomizeView(std::move(context), parent)
    , m_service(service)
{
    // Both lambdas ask this->context() when they run, so after a context change they use the new
    // one.
    m_allDay = new CustomizeToggle(Text::localized("Include All-Day Events"),
        Binding<bool> {
            [this] { return CalendarSettings::includesAllDay(this->context()); },
            [this](bool on) { CalendarSettings::setIncludesAllDay(on, this->context()); },
        });
    auto* events = new CustomizeSection(Text::localized("Events"));
    events->addRow(m_allDay);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PopoutContainer::spacing);
    layout->addWidget(events);
    if (m_service)
        connect(m_service, &EventStoreService::eventAccessChanged, this, &CalendarCustomize::follow);
    follow();
}

void CalendarCustomize::follow()
{
    const bool granted = m_service && m_service->eventAccess() == EventStoreAccess::granted;
    // The checklist pointer doubles as the record of the last state, so a signal that leaves
    // granted unchanged neither rebuilds nor deletes anything.
    if (granted == (m_checklist != nullptr))
        return;
    if (!granted) {
        delete m_checklist;
        m_checklist = nullptr;
        return;
    }
    m_checklist = new CalendarChecklist(context(), m_service);
    // Index 0 keeps the checklist above the events section. The cast relies on the constructor
    // having installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_checklist);
    m_checklist->show();
}

void CalendarCustomize::contextChanged()
{
    m_allDay->toggle()->refresh();
    if (m_checklist)
        m_checklist->setContext(context());
}

} // namespace pelvane
