/*
 * Turns the current moment into a label, a percentage and a fraction of a calendar period, and
 * hands them to a text view and a bar. Ticks and context changes both lead to refresh(), which
 * computes one Face from the timeline's date and pushes it to the children, while resizeEvent()
 * places them. The row and the readout both exist for the widget's whole life; the Dock's edge
 * decides which one is visible and laid out.
 */
#include "widgets/time/TimeProgressWidget.h"

#include "widgets/kit/Accessibility.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/time/TickBar.h"
#include "widgets/time/TimeProgressRow.h"

namespace pelvane {

// The base class takes the context by move, so the later initialisers read this->context() and not
// the emptied parameter.
TimeProgressWidget::TimeProgressWidget(WidgetContext context, QWidget* parent)
    : WidgetView(std::move(context), parent)
    , m_card(new WidgetCard(this))
    , m_timeline(*this, this->context().model, period, [this] { refresh(); })
    , m_row(new TimeProgressRow(this->context(), m_card))
    , m_readout(new WidgetReadout(this->context(), {}, QString(), Qt::AlignLeading, m_card))
    , m_bar(new TickBar(0, this->context().referenceHeight(), m_card))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Read as the period and how much of it has passed, however the tile lays them out.
    Accessibility::setShownText(
        this, [this] { return m_face.label + QStringLiteral(", ") + m_face.percent; });
    // Gives the children their first texts, visibility and geometry; the base constructor could
    // not reach this override.
    contextChanged();
}

TimeProgressWidget::TimeProgressWidget(
    WidgetContext context, const Clock& clock, Scheduler& scheduler, QWidget* parent)
    : WidgetView(std::move(context), parent)
    , m_card(new WidgetCard(this))
    , m_timeline(*this, clock, scheduler, period, [this] { refresh(); })
    , m_row(new TimeProgressRow(this->context(), m_card))
    , m_readout(new WidgetReadout(this->context(), {}, QString(), Qt::AlignLeading, m_card))
    , m_bar(new TickBar(0, this->context().referenceHeight(), m_card))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Read as the period and how much of it has passed, however the tile lays them out.
    Accessibility::setShownText(
        this, [this] { return m_face.label + QStringLiteral(", ") + m_face.percent; });
    contextChanged();
}

TimeProgressPeriod TimeProgressWidget::shownPeriod() const
{
    return timeProgressPeriod(context().setting(timeProgressPeriodKey));
}

TimeProgressWidget::Face TimeProgressWidget::face(
    TimeProgressPeriod period, const QDateTime& at, const Calendar& calendar)
{
    // The percentage and the fraction come from the same span and moment, so the text and the bar
    // cannot describe different periods.
    const PeriodInterval span = interval(period, at, calendar);
    return Face {label(period, at, calendar), QString::number(span.percent(at)) + u'%', span.fraction(at)};
}

void TimeProgressWidget::contextChanged()
{
    const WidgetContext& c = context();
    const bool bottom = isHorizontal(c.edge);
    m_row->setContext(c);
    m_readout->setContext(c);
    m_bar->setReferenceHeight(c.referenceHeight());
    m_row->setVisible(bottom);
    m_readout->setVisible(!bottom);
    refresh();
    // Called directly because the edge, padding or reference height can change while the size does
    // not, and Qt then sends no resize event. The handler ignores its argument, so null will do.
    resizeEvent(nullptr);
}

void TimeProgressWidget::refresh()
{
    m_face = face(shownPeriod(), date(), Calendar::current());
    m_row->setTexts(m_face.label, m_face.percent);
    m_readout->setTitle(m_face.percent);
    m_readout->setCaption(m_face.label);
    m_bar->setProgress(m_face.fraction);
}

void TimeProgressWidget::resizeEvent(QResizeEvent*)
{
    m_card->setGeometry(rect());
    const QRectF inner = QRectF(rect()).marginsRemoved(context().padding());
    QWidget* readout = isHorizontal(context().edge) ? static_cast<QWidget*>(m_row) : m_readout;
    // The readout keeps its height; the bar takes the rest.
    const qreal readoutHeight = std::min(inner.height(), qreal(readout->sizeHint().height()));
    const qreal gap = spacingShare * context().referenceHeight();
    readout->setGeometry(QRectF(inner.left(), inner.top(), inner.width(), readoutHeight).toRect());
    // With an inner height of 40, a readout of 18 and a reference height of 50, the gap is 5 and
    // the bar gets 17, from 23 to 40. A readout of 38 would leave -3, which becomes an empty bar.
    const qreal barTop = inner.top() + readoutHeight + gap;
    m_bar->setGeometry(
        QRectF(inner.left(), barTop, inner.width(), std::max(0.0, inner.bottom() - barTop)).toRect());
}

} // namespace pelvane
