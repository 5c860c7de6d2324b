/*
 * Shows the time in the zones named by the item's setting, either as one dial with a readout or as
 * a set of cities. contextChanged() reads and trims the zones, and calls build() only when a
 * different kind of child is needed. refresh(), run from there and at each tick, fills whichever
 * children exist from the timeline's date. The child pointers record which layout is in place, and
 * the other methods test them before use; build() alone sets or clears them.
 */
#include "widgets/time/WorldClockWidget.h"

#include "core/time/WorldClockZones.h"
#include "platform/LocalTimeZone.h"
#include "widgets/kit/Accessibility.h"
#include "widgets/kit/AnalogClockFace.h"
#include "widgets/kit/GlyphStack.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"

namespace pelvane {

WorldClockWidget::WorldClockWidget(WidgetContext context, QWidget* parent)
    : WidgetView(std::move(context), parent)
    , m_card(new WidgetCard(this))
    , m_timeline(*this, this->context().model, period, [this] { refresh(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    Accessibility::setShownText(this, [this] { return spokenText(); });
    // The child pointers are still null, so this call makes the first build, then fills and places
    // the children.
    contextChanged();
}

WorldClockWidget::WorldClockWidget(
    WidgetContext context, const Clock& clock, Scheduler& scheduler, QWidget* parent)
    : WidgetView(std::move(context), parent)
    , m_card(new WidgetCard(this))
    , m_timeline(*this, clock, scheduler, period, [this] { refresh(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    Accessibility::setShownText(this, [this] { return spokenText(); });
    contextChanged();
}

QString WorldClockWidget::label(const QTimeZone& zone, const QDateTime& at, const QTimeZone& local)
{
    const QString name = WorldClockZones::cityName(zone);
    const int offset = WorldClockZones::dayOffset(zone, at, local);
    if (offset == 0)
        return name;
    // A negative number brings its own sign, so only a positive offset needs one added: 1 gives
    // "+1" and -1 gives "-1".
    return name + u' ' + (offset > 0 ? QStringLiteral("+") : QString()) + QString::number(offset);
}

QString WorldClockWidget::time(
    const WidgetContext& context, const QTimeZone& zone, const QDateTime& at, bool showsAMPM)
{
    TimeFormat format = context.timeFormat();
    format.showsDayPeriod = showsAMPM;
    return format.format(at.toTimeZone(zone).time());
}

QString WorldClockWidget::spokenText() const
{
    // Each city with its time, as shown ("Tokyo +1, 9:05 AM"), whether in one city's readout or in
    // the row of cities.
    const QDateTime& at = date();
    const QTimeZone local = LocalTimeZone::zone();
    // Must match what refresh() passes to time() for each layout, or the spoken time would differ
    // from the shown one.
    const bool showsAMPM = !showsCities() && isHorizontal(context().edge);
    QStringList parts;
    for (const QTimeZone& zone : m_zones)
        parts << label(zone, at, local) << time(context(), zone, at, showsAMPM);
    return parts.join(QStringLiteral(", "));
}

bool WorldClockWidget::showsCities() const
{
    return context().style.id == QStringLiteral("cities");
}

void WorldClockWidget::contextChanged()
{
    const WidgetContext& c = context();
    // The option is read once per context, not at every tick.
    m_zones = WorldClockZones::current(c.setting(WorldClockZones::settingKey), c.style.id);
    // Only the widget's own copy is trimmed. The setting keeps its further zones, which can show
    // again when the style changes to "cities".
    if (showsCities()) {
        if (m_zones.size() > maximumCities)
            m_zones.resize(maximumCities);
    } else if (m_zones.size() > 1) {
        m_zones.resize(1);
    }
    const bool wantsCities = showsCities();
    const bool wantsStack = !wantsCities && !m_zones.isEmpty();
    // Compares the wanted layout with the existing one. A change of zone within a style reuses the
    // children, while losing the last zone in the single-city style makes wantsStack false with
    // m_stack still set, so build() removes it.
    if (wantsCities != (m_cities != nullptr) || wantsStack != (m_stack != nullptr))
        build();
    if (m_stack)
        m_stack->setContext(c);
    if (m_readout)
        m_readout->setContext(c);
    if (m_dial)
        m_dial->setFaceSize(dialShare * c.referenceHeight());
    if (m_cities)
        m_cities->setContext(c);
    refresh();
    // Children just built have no geometry yet, and the padding may have changed at the same size,
    // so the layout is run without waiting for a resize event.
    resizeEvent(nullptr);
}

void WorldClockWidget::build()
{
    // At most one of the two is set, and deleting null does nothing. The dial and the readout were
    // handed to the stack, so their pointers are cleared along with it and refresh() cannot reach
    // them.
    delete m_stack;
    delete m_cities;
    m_stack = nullptr;
    m_dial = nullptr;
    m_readout = nullptr;
    m_cities = nullptr;
    const WidgetContext& c = context();
    if (showsCities()) {
        m_cities = new WorldClockCities(c, m_card);
        // Qt keeps a child hidden when it is added to a parent that is already visible, so it has
        // to be shown explicitly.
        m_cities->show();
    } else if (!m_zones.isEmpty()) {
        m_dial = new AnalogClockFace(date(), dialShare * c.referenceHeight(), m_zones.first());
        m_readout = new WidgetReadout(c, {}, QString(), Qt::AlignLeading);
        m_stack = new GlyphStack(c, m_dial, m_readout, m_card);
        m_stack->show();
    }
}

void WorldClockWidget::refresh()
{
    const QDateTime& at = date();
    // The kept local zone is asked at every tick, so a change of the system's zone shows in the labels.
    const QTimeZone local = LocalTimeZone::zone();
    // build() makes the dial and the readout together, so testing the readout covers the dial as
    // well.
    if (m_readout && !m_zones.isEmpty()) {
        const QTimeZone& zone = m_zones.first();
        m_readout->setTitle(time(context(), zone, at, isHorizontal(context().edge)));
        m_readout->setCaption(label(zone, at, local));
        m_dial->setTimeZone(zone);
        m_dial->setDate(at);
    }
    if (m_cities) {
        QList<WorldClockCities::City> cities;
        for (const QTimeZone& zone : m_zones)
            cities.append({time(context(), zone, at, false), label(zone, at, local)});
        m_cities->setCities(std::move(cities));
    }
}

void WorldClockWidget::resizeEvent(QResizeEvent*)
{
    m_card->setGeometry(rect());
    const QRect inner = QRectF(rect()).marginsRemoved(context().padding()).toRect();
    // The single-city style without a zone has neither child, and then only the card is placed.
    if (m_stack)
        m_stack->setGeometry(inner);
    if (m_cities)
        m_cities->setGeometry(inner);
}

} // namespace pelvane
