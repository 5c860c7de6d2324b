/*
 * Keeps a snapshot of what the tile shows and rebuilds its child widgets when that snapshot
 * changes. Timeline ticks, service signals and context changes all end in refresh(), which works
 * out the next snapshot, compares it with m_shown and calls build() on a difference. build() reads
 * m_shown, so it has to be set first. Asking for access is a separate path, taken from showEvent()
 * and from a style change while visible.
 */
#include "widgets/calendar/CalendarWidget.h"

#include "core/calendar/CalendarRules.h"
#include "model/DockModel.h"
#include "widgets/calendar/CalendarAgenda.h"
#include "widgets/calendar/CalendarColumn.h"
#include "widgets/calendar/CalendarDateTile.h"
#include "widgets/calendar/CalendarEventSummary.h"
#include "widgets/calendar/CalendarNextEvent.h"
#include "widgets/calendar/CalendarNoEvents.h"
#include "widgets/calendar/CalendarSettings.h"
#include "widgets/calendar/EventStoreAccessPrompt.h"
#include "widgets/calendar/EventStoreService.h"
#include "widgets/calendar/VideoCallButton.h"
#include "widgets/kit/ElidedLabel.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/popout/WidgetPopoutController.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

namespace pelvane {

namespace {

// Goes through layoutStyle(), so an unknown style id gets the period of the event styles.
std::chrono::milliseconds periodOf(const WidgetContext& context)
{
    return CalendarWidget::layoutStyle(context) == u"date" ? CalendarWidget::datePeriod
                                                           : CalendarWidget::eventsPeriod;
}

} // namespace

// The parameter has been moved into the base class by the time the members are made, hence
// this->context() for the timeline.
CalendarWidget::CalendarWidget(WidgetContext context, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_service(EventStoreService::shared())
    , m_card(new WidgetCard(this))
    , m_timeline(*this, this->context().model, periodOf(this->context()), [this] { refresh(); })
    , m_guard(*this, m_service)
    , m_sight(*this, [this] { settle(); })
{
    follow();
}

CalendarWidget::CalendarWidget(WidgetContext context, const Clock& clock, Scheduler& scheduler,
    EventStoreService* service, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_service(service)
    , m_card(new WidgetCard(this))
    , m_timeline(*this, clock, scheduler, periodOf(this->context()), [this] { refresh(); })
    , m_guard(*this, service)
    , m_sight(*this, [this] { settle(); })
{
    follow();
}

void CalendarWidget::follow()
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_service) {
        connect(m_service, &EventStoreService::eventAccessChanged, this, [this] { refresh(); });
        connect(m_service, &EventStoreService::eventsChanged, this, [this] { refresh(); });
    }
    // Makes the first content: m_shown is still empty, so the refresh at its end always builds.
    // The widget is not visible yet, so nothing is asked for here.
    contextChanged();
}

QString CalendarWidget::layoutStyle(const WidgetContext& context)
{
    const QString& id = context.style.id;
    if (id == u"next" || id == u"agenda" || id == u"date")
        return id;
    return QStringLiteral("dateNext");
}

QList<CalendarEventItem> CalendarWidget::upcomingEvents(
    const QList<CalendarEventItem>& events, const WidgetContext& context, const QDateTime& now)
{
    // Hidden calendars are dropped first. Timed events push out all-day ones in the second step,
    // and a hidden timed event must not do that.
    return pelvane::upcomingEvents(CalendarSettings::visibleEvents(events, context), now);
}

void CalendarWidget::click()
{
    if (WidgetPopoutController* controller = WidgetPopoutController::shared())
        controller->toggle(context());
}

void CalendarWidget::contextChanged()
{
    const WidgetContext& c = context();
    const bool dateOnly = layoutStyle(c) == u"date";
    m_guard.setNeeded(!dateOnly);
    if (VisibleTimeline* timeline = m_timeline.timeline())
        timeline->setPeriod(periodOf(c));
    // A new style asks again (the date alone asks nothing), as the first showing did.
    if (isVisible() && m_activatedStyle != c.style.id)
        activate();
    // Without rolling, as the new context may have changed what the label stands for. A context
    // that leaves the snapshot equal rebuilds nothing.
    refresh(false);
}

void CalendarWidget::showEvent(QShowEvent* event)
{
    TappableWidget::showEvent(event);
    // The window going away and coming back (the Dock fading) is no new showing.
    if (!event->spontaneous())
        activate();
}

void CalendarWidget::activate()
{
    // Holds the raw style id and is set for "date" too, so that a later change from "date" to
    // "next" is seen as new and asks. Two unknown ids count as different styles although both lay
    // out as "dateNext".
    m_activatedStyle = context().style.id;
    if (layoutStyle(context()) != u"date" && m_service)
        m_service->activate(EntityType::event);
}

void CalendarWidget::refresh(bool rolls)
{
    const WidgetContext& c = context();
    const QDateTime now = m_timeline.date();
    Shown next;
    next.style = layoutStyle(c);
    next.edge = c.edge;
    next.size = c.size;
    if (next.style == u"date") {
        next.layout = Layout::dateOnly;
        next.day = now.date();
    } else if (!m_service || m_service->eventAccess() != EventStoreAccess::granted) {
        // The day, events and labels stay empty here, so neither midnight nor a change in the
        // events rebuilds the prompt.
        next.layout = Layout::prompt;
    } else {
        next.layout = isHorizontal(c.edge) ? Layout::bottom : Layout::side;
        next.day = now.date();
        QList<CalendarEventItem> events = upcomingEvents(m_service->events(), c, now);
        // Only what is drawn counts, so that a change elsewhere in the list redraws nothing.
        const qsizetype drawn = next.style == u"agenda" ? agendaRows : 1;
        // first() must not be asked for more than the list holds: an agenda with two events takes
        // two, not three.
        next.events = events.first(std::min(drawn, events.size()));
        const TimeFormat format = c.timeFormat();
        // The labels bring the passing of time into the comparison: "in 5 min" turning into "in 4
        // min" rebuilds the tile, while a tick within the same minute leaves it alone.
        for (const CalendarEventItem& event : next.events)
            next.labels << CalendarSettings::timeLabel(event, now, format);
    }
    // The prompt's picture does not change with the time.
    if (VisibleTimeline* timeline = m_timeline.timeline())
        timeline->setActive(next.layout != Layout::prompt);
    if (m_shown != next) {
        // The label rolls on from the one shown in the same place: the moment or the events moved
        // on, while the tile kept its style, edge and size.
        std::optional<QString> rollFrom;
        if (rolls && m_shown && m_shown->style == u"next" && m_shown->style == next.style
            && m_shown->layout == next.layout && m_shown->edge == next.edge && m_shown->size == next.size
            && !m_shown->labels.isEmpty())
            rollFrom = m_shown->labels.first();
        // The old label has been copied into rollFrom above, because this line discards it.
        m_shown = std::move(next);
        build(rollFrom);
    }
}

void CalendarWidget::build(const std::optional<QString>& rollFrom)
{
    // The old content may be what the click that led here landed on: it goes once that is over.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    // Each layout sets just the parts it has, so the rest must be null: the old pointers lead into
    // content that is about to be deleted.
    m_content = nullptr;
    m_dateTile = nullptr;
    m_video = nullptr;
    m_prompt = nullptr;
    m_rollingTime = nullptr;
    const WidgetContext& c = context();
    const QDateTime now = m_timeline.date();
    switch (m_shown->layout) {
    case Layout::dateOnly: {
        m_content = new QWidget;
        auto* centre = new QVBoxLayout(m_content);
        centre->setContentsMargins(0, 0, 0, 0);
        m_dateTile = new CalendarDateTile(c, now.date());
        centre->addWidget(m_dateTile, 0, Qt::AlignCenter);
        break;
    }
    case Layout::prompt:
        m_prompt = new EventStoreAccessPrompt(c, EntityType::event, m_service);
        m_content = m_prompt;
        break;
    case Layout::bottom:
        m_content = bottomContent();
        break;
    case Layout::side: {
        auto* column = new CalendarColumn(c, m_shown->events, now);
        // The tile and the label belong to the column; these are borrowed pointers that go when
        // the content goes.
        m_dateTile = column->dateTile();
        m_rollingTime = column->rollingTime();
        m_content = column;
        break;
    }
    }
    m_content->setParent(this);
    // Setting a parent hides a widget, and a child added to a visible parent does not appear by
    // itself.
    m_content->show();
    // The tile's own size has not changed, so no resize event would come to place the new content.
    // The handler ignores its argument.
    resizeEvent(nullptr);
    // The label counts up whichever way its minutes go: new characters always come up from below.
    if (m_rollingTime && rollFrom && *rollFrom != m_rollingTime->text() && m_sight.isInSight()) {
        // The new label already holds the new text. The old one is put back first so that there is
        // something to roll from, such as "in 5 min" to "in 4 min". Out of sight this is skipped
        // and the new text simply stands.
        QString shown = m_rollingTime->text();
        m_rollingTime->setText(*rollFrom);
        m_rollingTime->setNumericText(std::move(shown), 0);
    }
}

void CalendarWidget::settle()
{
    // Called when visibility changes; a roll that can still be seen goes on.
    if (m_sight.isInSight() || !m_rollingTime)
        return;
    if (RollingText* rolling = m_rollingTime->rolling())
        rolling->finish();
}

// Returns content without a parent, which build() then adopts. On the way it fills in the date
// tile, rolling label and video button where the style has them, relying on build() to have
// cleared them.
QWidget* CalendarWidget::bottomContent()
{
    const WidgetContext& c = context();
    const QDateTime now = m_timeline.date();
    const qreal r = c.referenceHeight();
    const QString& style = m_shown->style;
    const QList<CalendarEventItem>& events = m_shown->events;
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(style == u"agenda" ? c.listPadding().toMargins() : c.padding().toMargins());
    row->setSpacing(qRound(spacingShare * r));
    if (style != u"next") {
        m_dateTile = new CalendarDateTile(c, now.date());
        row->addWidget(m_dateTile, 0, Qt::AlignVCenter);
    }
    if (style == u"agenda") {
        // The stretch gives the events the width left beside the date tile.
        row->addWidget(new CalendarAgenda(c, events, now), 1);
        return content;
    }
    if (events.isEmpty()) {
        row->addWidget(new CalendarNoEvents(c), 1);
        return content;
    }
    const CalendarEventItem& first = events.first();
    if (style == u"next") {
        auto* next = new CalendarNextEvent(c, first, now);
        m_rollingTime = next->time();
        row->addWidget(next, 1);
    } else {
        row->addWidget(new CalendarEventSummary(c, first, now), 1);
    }
    if (first.videoURL) {
        Workspace* workspace = c.model ? c.model->workspace() : nullptr;
        // The share is 0.7 times 0.62, or 0.434: a reference height of 50 gives a button of 21.7.
        m_video
            = new VideoCallButton(*first.videoURL, videoShare * r, VideoCallButton::Look::tile, workspace);
        row->addWidget(m_video, 0, Qt::AlignVCenter);
    }
    return content;
}

void CalendarWidget::resizeEvent(QResizeEvent*)
{
    // The card was made before any content, so it lies beneath it; both fill the whole tile.
    m_card->setGeometry(rect());
    if (m_content)
        m_content->setGeometry(rect());
}

} // namespace pelvane
