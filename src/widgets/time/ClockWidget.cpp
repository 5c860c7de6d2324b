#include "widgets/time/ClockWidget.h"

#include "platform/LocalTimeZone.h"
#include "widgets/kit/Accessibility.h"
#include "widgets/kit/AnalogClockFace.h"
#include "widgets/kit/DateLineFormat.h"
#include "widgets/kit/GlyphStack.h"
#include "widgets/kit/VisibleTimeline.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"

#include <QTimeZone>

namespace pelvane {

namespace {

const QString analogID = QStringLiteral("analog");
const QString secondsID = QStringLiteral("seconds");

bool isAnalog(const WidgetContext& context)
{
    return context.style.id == analogID;
}

bool showsSeconds(const WidgetContext& context)
{
    return context.style.id == secondsID;
}

// The side-Dock "seconds" style stacks its lines; every other layout is a readout.
bool usesColumn(const WidgetContext& context)
{
    return showsSeconds(context) && !isHorizontal(context.edge);
}

std::chrono::milliseconds periodOf(const WidgetContext& context)
{
    return showsSeconds(context) ? ClockWidget::secondsPeriod : ClockWidget::minutesPeriod;
}

} // namespace

ClockWidget::ClockWidget(WidgetContext context, QWidget* parent)
    : WidgetView(std::move(context), parent)
    , m_card(new WidgetCard(this))
    , m_timeline(*this, this->context().model, periodOf(this->context()), [this] { refresh(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    contextChanged();
}

ClockWidget::ClockWidget(WidgetContext context, const Clock& clock, Scheduler& scheduler, QWidget* parent)
    : WidgetView(std::move(context), parent)
    , m_card(new WidgetCard(this))
    , m_timeline(*this, clock, scheduler, periodOf(this->context()), [this] { refresh(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    contextChanged();
}

std::chrono::milliseconds ClockWidget::period() const
{
    return periodOf(context());
}

TimeFormat ClockWidget::timeLineFormat(const WidgetContext& context, const QLocale& locale)
{
    const TimeFormat timeFormat = context.timeFormat(locale);
    // The seconds join the time only on a bottom Dock, so with the am/pm marker.
    return showsSeconds(context) && !usesColumn(context) ? timeFormat.withSeconds() : timeFormat;
}

ClockWidget::Texts ClockWidget::texts(const WidgetContext& context, const QDateTime& date)
{
    const QLocale locale;
    return texts(context, date, timeLineFormat(context, locale), DateLineFormat::format(date.date(), locale));
}

ClockWidget::Texts ClockWidget::texts(
    const WidgetContext& context, const QDateTime& date, const TimeFormat& timeLine, QString dateLine)
{
    Texts texts;
    texts.date = std::move(dateLine);
    texts.time = timeLine.format(date.time());
    TimeFormat spoken = timeLine;
    spoken.showsDayPeriod = true;
    if (usesColumn(context)) {
        texts.seconds = QString::asprintf(":%02d", date.time().second());
        spoken = spoken.withSeconds();
    }
    texts.spoken = spoken.format(date.time()) + QStringLiteral(", ") + texts.date;
    return texts;
}

void ClockWidget::contextChanged()
{
    const WidgetContext& c = context();
    m_formats.reset();
    const bool wantsDial = isAnalog(c);
    const bool wantsColumn = usesColumn(c);
    if (!m_stack || wantsDial != (m_dial != nullptr) || wantsColumn != (m_column != nullptr))
        build();
    m_stack->setContext(c);
    if (m_readout)
        m_readout->setContext(c);
    if (m_column)
        m_column->setContext(c);
    if (m_dial)
        m_dial->setFaceSize(dialShare * c.referenceHeight());
    // A new style takes its period at once (and ticks when it runs, which refreshes the texts).
    if (VisibleTimeline* timeline = m_timeline.timeline())
        timeline->setPeriod(periodOf(c));
    refresh();
    resizeEvent(nullptr);
}

void ClockWidget::build()
{
    // The views of a layout hold nothing but what they draw, so a new style simply makes new ones.
    delete m_stack;
    m_dial = nullptr;
    m_readout = nullptr;
    m_column = nullptr;
    const WidgetContext& c = context();
    if (isAnalog(c))
        m_dial = new AnalogClockFace(date(), dialShare * c.referenceHeight(), QTimeZone::systemTimeZone());
    QWidget* content = nullptr;
    if (usesColumn(c)) {
        content = m_column = new ClockColumn(c);
    } else {
        content = m_readout
            = new WidgetReadout(c, {}, QString(), isAnalog(c) ? Qt::AlignLeading : Qt::AlignHCenter);
    }
    Accessibility::setShownText(content, [this] { return m_texts.spoken; });
    m_stack = new GlyphStack(c, m_dial, content, m_card);
    m_stack->show();
}

void ClockWidget::refresh()
{
    // A new second formats the time alone: its format and the date line are made again only for
    // another locale, layout or day.
    const QLocale locale;
    const QDate day = date().date();
    if (!m_formats || m_formats->locale != locale || m_formats->day != day) {
        if (!m_formats || m_formats->locale != locale)
            m_formats = Formats {locale, timeLineFormat(context(), locale), {}, {}};
        m_formats->day = day;
        m_formats->dateLine = DateLineFormat::format(day, locale);
    }
    m_texts = texts(context(), date(), m_formats->timeLine, m_formats->dateLine);
    if (m_readout) {
        m_readout->setTitle(m_texts.time);
        m_readout->setCaption(m_texts.date);
    }
    if (m_column)
        m_column->setLines({m_texts.time, m_texts.seconds.value_or(QString()), m_texts.date});
    if (m_dial) {
        // The kept zone is asked at every tick, so a change of the system's zone shows within a period.
        m_dial->setTimeZone(LocalTimeZone::zone());
        m_dial->setDate(date());
    }
}

void ClockWidget::resizeEvent(QResizeEvent*)
{
    m_card->setGeometry(rect());
    if (m_stack)
        m_stack->setGeometry(QRectF(rect()).marginsRemoved(context().padding()).toRect());
}

} // namespace pelvane
