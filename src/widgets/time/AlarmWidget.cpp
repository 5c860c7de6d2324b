#include "widgets/time/AlarmWidget.h"

#include "core/Texts.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "widgets/kit/GlyphStack.h"
#include "widgets/kit/PausedOutOfSight.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/VisibleTimeline.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/time/AlarmClock.h"
#include "widgets/time/AlarmEditorWindow.h"
#include "widgets/time/AlarmSettings.h"

#include <QPainter>
#include <QVariantAnimation>

namespace pelvane {

// The fill of a ringing tile: the brand colour at the pulse's opacity, which it paints itself. The
// widget's rounded cut draws a repaint that keeps off its corners straight onto the window; a view
// inside it with an effect of its own would open a second painter on the window there, which Qt
// refuses, and the fill behind the symbol and "Stop" would be left out.
class AlarmRingFill final : public QWidget {
public:
    explicit AlarmRingFill(QWidget* parent)
        : QWidget(parent)
    { }

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity)
    {
        if (opacity == m_opacity)
            return;
        m_opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        painter.fillRect(rect(), SystemColors::brand());
    }

private:
    qreal m_opacity = 1;
};

AlarmWidget::AlarmWidget(WidgetContext context, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_card(new WidgetCard(this))
    , m_ringFill(new AlarmRingFill(this))
    , m_pulse(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The host's rounded clip gives the ringing fill the tile's corners.
    m_ringFill->hide();
    // 0.55 → 1 → 0.55, each half an ease-in-out half second, for as long as it rings and shows.
    m_pulse->setDuration(2 * pulseMilliseconds);
    m_pulse->setKeyValueAt(0, pulseLow);
    m_pulse->setKeyValueAt(0.5, 1.0);
    m_pulse->setKeyValueAt(1, pulseLow);
    m_pulse->setEasingCurve(QEasingCurve::InOutSine);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { m_ringFill->setOpacity(value.toReal()); });
    // In a Dock faded out it stands still.
    new PausedOutOfSight(*this, *m_pulse);
    if (DockModel* model = this->context().model) {
        m_timeline = new VisibleTimeline(
            *this, model->clock(), model->scheduler(), std::chrono::minutes(1), [this] { refresh(); });
    } else {
        m_stillDate = SystemClock().now();
    }
    contextChanged();
}

QString AlarmWidget::title() const
{
    return m_readout->title();
}

QString AlarmWidget::caption() const
{
    return m_readout->caption().value_or(QString());
}

qreal AlarmWidget::symbolOpacity() const
{
    return m_symbol ? m_symbol->opacity() : 1;
}

bool AlarmWidget::isTicking() const
{
    return m_timeline && m_timeline->isRunning();
}

qreal AlarmWidget::pulse() const
{
    return m_state == State::ringing ? m_ringFill->opacity() : 1;
}

bool AlarmWidget::isPulsing() const
{
    return m_pulse->state() == QAbstractAnimation::Running;
}

AlarmWidget::State AlarmWidget::currentState() const
{
    const WidgetContext& c = context();
    if (const AlarmClock* alarms = AlarmSettings::clock(c); alarms && alarms->isRinging(c.item.id))
        return State::ringing;
    if (!c.setting(AlarmSchedule::timeKey))
        return State::notSet;
    return AlarmSchedule(c.item.settings).isEnabled ? State::on : State::off;
}

void AlarmWidget::click()
{
    // What the alarm clock and the settings say at this moment, not what was drawn last: a click
    // meant to stop a ringing alarm must never switch it off.
    const WidgetContext& c = context();
    if (AlarmClock* alarms = AlarmSettings::clock(c); alarms && alarms->isRinging(c.item.id)) {
        alarms->stop(c.item.id);
        return;
    }
    if (AlarmSettings::item(c).settings.contains(AlarmSchedule::timeKey))
        AlarmSettings::toggle(c);
    else
        AlarmEditorWindow::show(c);
}

void AlarmWidget::hideEvent(QHideEvent* event)
{
    TappableWidget::hideEvent(event);
    m_pulse->stop();
}

void AlarmWidget::showEvent(QShowEvent* event)
{
    TappableWidget::showEvent(event);
    if (m_state == State::ringing)
        m_pulse->start();
    const WidgetContext& c = context();
    if (AlarmClock* alarms = AlarmSettings::clock(c))
        alarms->attach(*c.model);
}

void AlarmWidget::watchClock()
{
    // The bar's tiles are made before the application attaches the alarm clock to the model: the
    // model says when one attaches, and the tile follows that one from then on.
    DockModel* model = context().model;
    if (model != m_watchedModel) {
        if (m_watchedModel)
            disconnect(m_watchedModel, &DockModel::alarmClockChanged, this, nullptr);
        m_watchedModel = model;
        if (model)
            connect(model, &DockModel::alarmClockChanged, this, [this] {
                watchClock();
                refresh();
            });
    }
    AlarmClock* alarms = AlarmSettings::clock(context());
    if (alarms == m_watchedClock)
        return;
    if (m_watchedClock)
        disconnect(m_watchedClock, nullptr, this, nullptr);
    m_watchedClock = alarms;
    if (alarms) {
        connect(alarms, &AlarmClock::ringingChanged, this, &AlarmWidget::refresh);
        connect(alarms, &AlarmClock::snoozedChanged, this, &AlarmWidget::refresh);
        connect(alarms, &QObject::destroyed, this, [this] { m_watchedClock = nullptr; });
    }
}

void AlarmWidget::contextChanged()
{
    watchClock();
    refresh();
}

void AlarmWidget::build()
{
    // The views of a layout hold nothing but what they draw, so a new layout simply makes new ones.
    if (!m_stack) {
        delete m_readout;
        delete m_symbol;
    }
    delete m_stack;
    m_stack = nullptr;
    m_symbol = nullptr;
    m_readout = nullptr;
    const WidgetContext& c = context();
    m_builtHorizontal = isHorizontal(c.edge);
    m_builtRinging = m_state == State::ringing;
    m_symbol = new SymbolView({}, symbolShare * c.referenceHeight());
    if (m_builtRinging) {
        m_readout = new WidgetReadout(c, {}, std::nullopt, Qt::AlignHCenter);
        m_stack = new GlyphStack(c, m_symbol, m_readout, this);
        m_stack->setSpacingShares(ringingRowSpacingShare, ringingColumnSpacingShare);
    } else {
        m_readout = new WidgetReadout(c, {}, QString(), Qt::AlignLeading);
        if (m_builtHorizontal) {
            // The readout fills the tile from the leading edge; the symbol sits in its top-trailing
            // corner.
            m_readout->setParent(this);
            m_symbol->setParent(this);
            m_readout->show();
        } else {
            m_stack = new GlyphStack(c, m_symbol, m_readout, this);
            m_stack->setSpacingShares(GlyphStack::bottomSpacingShare, columnSpacingShare);
        }
    }
    if (m_stack)
        m_stack->show();
    m_symbol->show();
}

void AlarmWidget::refresh()
{
    const WidgetContext& c = context();
    m_state = currentState();
    const bool ringing = m_state == State::ringing;
    if (!m_readout || m_builtHorizontal != isHorizontal(c.edge) || m_builtRinging != ringing)
        build();
    if (m_stack)
        m_stack->setContext(c);
    m_readout->setContext(c);
    m_readout->setHeadline(m_state == State::notSet);
    m_symbol->setPixelSize((ringing ? ringingSymbolShare : symbolShare) * c.referenceHeight());

    m_card->setVisible(!ringing);
    m_ringFill->setVisible(ringing);
    if (ringing) {
        const QColor white(Qt::white);
        m_symbol->setSymbol(QStringLiteral("alarm.waves.left.and.right.fill"));
        m_symbol->setColor(white);
        m_readout->setTitleColor(white);
        m_readout->setTitle(Text::localized("Stop"));
        // The pulse runs only while it can be seen.
        if (isVisible() && m_pulse->state() != QAbstractAnimation::Running)
            m_pulse->start();
    } else {
        m_pulse->stop();
        const AlarmSchedule schedule(c.item.settings);
        const bool enabled = schedule.isEnabled;
        m_symbol->setSymbol(enabled ? QStringLiteral("alarm.fill") : QStringLiteral("alarm"));
        m_symbol->setColor(enabled ? std::optional(SystemColors::brand()) : std::nullopt);
        const bool dimmed = m_state == State::off;
        // Symbol and texts paint their dimming themselves: inside the widget's rounded cut an
        // effect of their own could not draw.
        m_symbol->setOpacity(dimmed ? dimmedOpacity : 1);
        m_readout->setOpacity(dimmed ? dimmedOpacity : 1);
        if (m_state == State::notSet) {
            m_readout->setTitle(Text::localized("Alarm"));
            m_readout->setCaption(Text::localized("Set a time"));
        } else {
            const QDateTime now = m_timeline ? m_timeline->date() : m_stillDate;
            const QTime time = AlarmSettings::time(schedule);
            // The locale's short time with its am/pm marker on a bottom Dock, without on the sides.
            m_readout->setTitle(c.timeFormat().format(time));
            const QStringList lines = AlarmSettings::info(c, schedule, now);
            m_readout->setCaption(
                lines.join(isHorizontal(c.edge) ? QStringLiteral(" · ") : QStringLiteral("\n")));
        }
    }
    layOut();
}

void AlarmWidget::resizeEvent(QResizeEvent*)
{
    layOut();
}

void AlarmWidget::layOut()
{
    m_card->setGeometry(rect());
    m_ringFill->setGeometry(rect());
    const QRect inner = QRectF(rect()).marginsRemoved(context().padding()).toRect();
    if (m_stack)
        m_stack->setGeometry(inner);
    else if (m_readout)
        m_readout->setGeometry(inner);
    if (m_symbol && !m_stack) {
        const QSize hint = m_symbol->sizeHint();
        m_symbol->setGeometry(QRect(QPoint(inner.right() - hint.width() + 1, inner.top()), hint));
        m_symbol->raise();
    }
}

} // namespace pelvane
