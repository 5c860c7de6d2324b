/*
 * Shows today's drinking as a readout over a water level and adds a glass on a click. refresh()
 * builds a HydrationState from the context anew, turns it into a title and a caption, and hands
 * them on to the two readouts, with the filled share going to the water. The timeline's tick and a
 * changed context both end in refresh(), while a click just stores the new state through the
 * context. The ring that answers a changed count is painted here too, driven by its own animation.
 */
#include "widgets/hydration/HydrationWidget.h"

#include "core/Texts.h"
#include "core/hydration/Hydration.h"
#include "model/DockModel.h"
#include "platform/Clock.h"
#include "widgets/hydration/HydrationWater.h"
#include "widgets/kit/WidgetReadout.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace pelvane {

namespace {

const QString remindKey = QStringLiteral("remind");

} // namespace

// The parameter is moved into the base and hides the method of the same name, hence
// this->context() from then on. Children made later lie over earlier ones: water at the bottom,
// then shadow, readout and ring.
HydrationWidget::HydrationWidget(WidgetContext context, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_water(new HydrationWater(this))
    , m_shadow(new WidgetReadout(this->context(), {}, QString(), Qt::AlignHCenter, this))
    , m_readout(new WidgetReadout(this->context(), {}, QString(), Qt::AlignHCenter, this))
    , m_splash(new SplashRing(this))
    , m_timeline(*this, this->context().model,
          this->context().setting(remindKey) ? reminderPeriod : restingPeriod, [this] { tick(); })
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_readout->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_readout->setTitleColor(QColor(Qt::white));
    QColor captionColor = Qt::white;
    captionColor.setAlphaF(captionOpacity);
    m_readout->setCaptionColor(captionColor);
    // The shadow is the same readout in black, a point lower: a blurred effect would be drawn
    // anew with every frame of the waves behind it.
    m_shadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    QColor shadow = Qt::black;
    shadow.setAlphaF(shadowOpacity);
    m_shadow->setTitleColor(shadow);
    m_shadow->setCaptionColor(shadow);
    // Taken before the first contextChanged(), which then sees no new day and files nothing during
    // construction.
    m_day = this->context().setting(QStringLiteral("day"));
    contextChanged();
}

QString HydrationWidget::countdown(double seconds)
{
    // Rounding up keeps 0:00 for the moment the time is out: 1769.2 s become 1770 and read 29:30.
    // A time already past counts as 0. For 3845 s the parts are 1, 64 % 60 = 4 and 5.
    const qint64 whole = std::max<qint64>(0, qint64(std::ceil(seconds)));
    const qint64 hours = whole / 3600;
    const qint64 minutes = whole / 60 % 60;
    const qint64 rest = whole % 60;
    if (hours == 0)
        return QString::asprintf("%lld:%02lld", minutes, rest);
    return QString::asprintf("%lld:%02lld:%02lld", hours, minutes, rest);
}

QString HydrationWidget::title(
    const HydrationState& state, const std::optional<QDateTime>& next, const QDateTime& now)
{
    if (next)
        return countdown(double(now.msecsTo(*next)) / 1000.0);
    if (state.showsAmount)
        return Hydration::progress(
            state.count * state.glass, state.goal * state.glass, state.unit, QLocale());
    return QString::number(state.count) + QStringLiteral(" / ") + QString::number(state.goal);
}

QString HydrationWidget::caption(const HydrationState& state, bool hasNext)
{
    if (state.isBehind)
        return Text::localized("Time to drink");
    if (state.count >= state.goal)
        return Text::localized("Goal reached");
    if (hasNext)
        return Text::localized("Next drink");
    return Text::localized("Hydration");
}

std::chrono::milliseconds HydrationWidget::period() const
{
    return m_timeline.timeline() ? m_timeline.timeline()->period() : std::chrono::milliseconds(restingPeriod);
}

void HydrationWidget::click()
{
    if (!context().model)
        return;
    const HydrationState state = HydrationState::make(context(), context().model->clock().now());
    HydrationState::store(state.added(), context());
}

void HydrationWidget::tick()
{
    // Rolled over first, so that refresh() reads the new day's state and not the finished one.
    HydrationState::rollOver(context());
    refresh();
}

void HydrationWidget::contextChanged()
{
    const WidgetContext& c = context();
    m_readout->setContext(c);
    m_shadow->setContext(c);
    m_water->setReferenceHeight(c.referenceHeight());
    if (VisibleTimeline* timeline = m_timeline.timeline())
        timeline->setPeriod(c.setting(remindKey) ? reminderPeriod : restingPeriod);
    const std::optional<QString> day = c.setting(QStringLiteral("day"));
    if (day != m_day) {
        // Remembered before rolling over: should that change a setting and lead back here, the
        // same day no longer counts as a change.
        m_day = day;
        if (isTicking())
            HydrationState::rollOver(c);
    }
    refresh();
    // The padding or reference height may have changed though the size did not, so the layout is
    // redone; the event is not read, so null will do.
    resizeEvent(nullptr);
}

void HydrationWidget::refresh()
{
    const QDateTime now = date();
    const HydrationState state = HydrationState::make(context(), now);
    const std::optional<QDateTime> next = state.nextDrink(now);
    const QString text = title(state, next, now);
    QString shownTitle = text;
    QString shownCaption = caption(state, next.has_value());
    // An amount ("0.75 / 2 L") is wider than a side Dock's column: there the drunk part is the
    // title and the goal part opens the caption, which may take two lines, so both stay whole.
    const qsizetype slash = text.indexOf(QStringLiteral(" / "));
    if (!next && state.showsAmount && !isHorizontal(context().edge) && slash > 0) {
        // For "0.75 / 2 L" the separator starts at 4: the title becomes "0.75", and the caption
        // opens with "/ 2 L" on its own line.
        shownTitle = text.left(slash);
        shownCaption = text.mid(slash + 1) + u'\n' + shownCaption;
    }
    // Hours, minutes and seconds are wider than a side Dock's column lets a title be at 70 %: such
    // a countdown shrinks further, so it reads whole.
    const bool longCountdown = next && !isHorizontal(context().edge) && text.count(u':') >= 2;
    for (WidgetReadout* readout : {m_shadow, m_readout}) {
        readout->setTitleMinimumScale(
            longCountdown ? std::optional(longCountdownMinimumScale) : std::nullopt);
        if (next)
            readout->setTitle(shownTitle);
        else
            readout->setNumericTitle(shownTitle, double(state.count));
        readout->setCaption(shownCaption);
    }
    m_water->setFraction(std::min(double(state.count) / double(state.goal), 1.0));
    m_water->setBehind(state.isBehind);
    // The first refresh has no earlier count to compare with, so it plays nothing. A change while
    // hidden is still noted below, so the ring does not make up for it later.
    if (m_shownCount && *m_shownCount != state.count && isVisible())
        m_splash->play();
    m_shownCount = state.count;
}

void HydrationWidget::resizeEvent(QResizeEvent*)
{
    const WidgetContext& c = context();
    m_water->setGeometry(rect());
    const QRect readout = QRectF(rect()).marginsRemoved(c.padding()).toRect();
    m_shadow->setGeometry(readout.translated(0, 1));
    m_readout->setGeometry(readout);
    m_splash->setGeometry(rect());
    m_splash->setDiameter(ringShare * c.referenceHeight());
    m_splash->raise();
}

SplashRing::SplashRing(QWidget* parent)
    : QWidget(parent)
    , m_animation(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // At rest the ring is not there at all: every frame of the waves would paint it for nothing.
    hide();
    // The values themselves are not read: their changes ask for the repaints, and paintEvent()
    // goes by the elapsed time.
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(durationMilliseconds);
    connect(m_animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_animation, &QVariantAnimation::finished, this, &QWidget::hide);
}

void SplashRing::setDiameter(qreal diameter)
{
    m_diameter = diameter;
    update();
}

void SplashRing::play()
{
    // start() does nothing on a running animation, so it is stopped first and the ring starts over
    // at once.
    m_animation->stop();
    show();
    m_animation->start();
}

bool SplashRing::isPlaying() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

std::pair<qreal, qreal> SplashRing::frame(double seconds)
{
    constexpr double rest = 0.3;
    static const QEasingCurve cubic(QEasingCurve::InOutCubic);
    qreal scale = rest;
    // The scale rests for 10 ms, then eases from 0.3 to 2.4 and arrives at 0.71 s, the length of
    // the run. The opacity peaks at 0.05 s and is gone at 0.7 s. At 0.36 s the easing is halfway:
    // scale 0.3 + 2.1 * 0.5 = 1.35, opacity 0.7 * (1 - 0.31 / 0.65), about 0.37.
    if (seconds > 0.01)
        scale = rest + (2.4 - rest) * cubic.valueForProgress(std::min((seconds - 0.01) / 0.7, 1.0));
    qreal opacity = 0;
    if (seconds < 0.05)
        opacity = 0.7 * std::max(seconds, 0.0) / 0.05;
    else
        opacity = 0.7 * std::max(0.0, 1 - (seconds - 0.05) / 0.65);
    return {scale, opacity};
}

void SplashRing::paintEvent(QPaintEvent*)
{
    if (!isPlaying())
        return;
    const auto [scale, opacity] = frame(m_animation->currentTime() / 1000.0);
    if (opacity <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor white = Qt::white;
    white.setAlphaF(opacity);
    painter.setPen(QPen(white, HydrationWidget::ringWidth));
    const qreal radius = m_diameter * scale / 2;
    painter.drawEllipse(QRectF(rect()).center(), radius, radius);
}

} // namespace pelvane
