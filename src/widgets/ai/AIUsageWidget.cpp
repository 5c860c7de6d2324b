/*
 * Shows the remaining Claude allowance and its reset in one of three layouts, fed by a shared
 * usage service. A context change goes through arrange, which rebuilds the views, then refresh,
 * which fills them, then settle, which ends their motion. Timeline ticks and service signals call
 * refresh alone. The views are held in guarded pointers that turn null when the old content is
 * deleted, so the methods that read them test the pointers instead of asking for the layout.
 */
#include "widgets/ai/AIUsageWidget.h"

#include "core/Texts.h"
#include "widgets/ai/AIUsageText.h"
#include "widgets/ai/ClaudeUsageService.h"
#include "widgets/kit/GlyphRing.h"
#include "widgets/kit/MeterBar.h"
#include "widgets/kit/RingLabel.h"
#include "widgets/kit/RollingText.h"
#include "widgets/kit/SpringValue.h"
#include "widgets/kit/SymbolView.h"
#include "widgets/kit/SystemColors.h"
#include "widgets/kit/SystemFont.h"
#include "widgets/kit/WidgetCard.h"
#include "widgets/kit/WidgetReadout.h"
#include "widgets/popout/WidgetPopoutController.h"

#include <QStackedLayout>

#include <algorithm>

namespace pelvane {

namespace {

// Stands where a figure has no value: in freshly built views until the first refresh, and for the
// countdown whenever there is none.
const QString dash = QStringLiteral("–");
// The model's name, the same in every language.
const QString claude = QStringLiteral("Claude");

// The reset block's two lines: the countdown, and what it counts down to or why there is none.
QString resetCaption(const Usage& usage)
{
    return usage.countdown() ? Text::localized("until reset") : usage.resetText();
}

} // namespace

// The parameter is moved into the base class, so the body and the initializers after it must read
// this->context(). Members start in the order the class declares them: m_service precedes the
// callbacks that use it, and m_sight comes last, so it is also destroyed first, while the views
// that its callback settles can still be tested.
AIUsageWidget::AIUsageWidget(WidgetContext context, QWidget* parent)
    : TappableWidget(std::move(context), parent)
    , m_service(ClaudeUsageService::shared())
    , m_viewing(
          *this,
          [this] {
              if (m_service)
                  m_service->start();
          },
          [this] {
              if (m_service)
                  m_service->stop();
          })
    , m_card(new WidgetCard(this))
    , m_timeline(*this, this->context().model, period, [this] { refresh(); })
    , m_sight(*this, [this] {
        if (!m_sight.isInSight())
            settle();
    })
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_service) {
        connect(m_service, &ClaudeUsageService::summaryChanged, this, &AIUsageWidget::refresh);
        connect(m_service, &ClaudeUsageService::limitsChanged, this, &AIUsageWidget::refresh);
    }
    // Builds the first views; before this call m_content is null and there is nothing to refresh.
    contextChanged();
}

AIUsageWidget::~AIUsageWidget() = default;

QColor AIUsageWidget::tintColor(Usage::Tint tint)
{
    switch (tint) {
    case Usage::Tint::red:
        return SystemColors::red();
    case Usage::Tint::orange:
        return SystemColors::orange();
    case Usage::Tint::meterBlue:
        break;
    }
    return SystemColors::meterBlue();
}

AIUsageWidget::Layout AIUsageWidget::layoutFor(const QString& styleID)
{
    if (styleID == u"rings")
        return Layout::rings;
    if (styleID == u"bars")
        return Layout::bars;
    return Layout::numbers;
}

// Built anew on each call, so the countdown follows the timeline's date even when the service has
// reported nothing new. Without a service both the summary and the limits are empty, and Usage
// decides what to show for that.
Usage AIUsageWidget::usage() const
{
    return Usage {
        m_service ? m_service->summary() : std::nullopt,
        m_service ? m_service->limits() : std::nullopt,
        m_timeline.date(),
        Usage::budgetFrom(context().setting(Usage::budgetKey)),
    };
}

QBoxLayout::Direction AIUsageWidget::pairDirection() const
{
    return isHorizontal(context().edge) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
}

void AIUsageWidget::click()
{
    if (WidgetPopoutController* popouts = WidgetPopoutController::shared())
        popouts->toggle(context());
}

void AIUsageWidget::contextChanged()
{
    arrange();
    refresh();
    // Views made just now show their figures at once rather than moving to them from nothing.
    settle();
    // A rebuild does not change the tile's size, so Qt sends no resize event for it and the new
    // content would keep its default geometry. The handler does not use its event, which is why
    // null will do.
    resizeEvent(nullptr);
}

// Shared by the rings layout on any edge; the other two layouts take the ordinary padding.
QMarginsF AIUsageWidget::insets() const
{
    return layout() == Layout::rings ? context().stackPadding() : context().padding();
}

void AIUsageWidget::resizeEvent(QResizeEvent*)
{
    m_card->setGeometry(rect());
    if (m_content)
        m_content->setGeometry(QRectF(rect()).marginsRemoved(insets()).toRect());
}

// Makes the countdown and its caption in one of two forms: a single readout on a horizontal edge,
// or two separate texts in a column on a side. It sets either m_resetReadout or the pair
// m_countdownText and m_resetCaption, and refresh relies on that pair being made together. The
// alignment reaches only the readout; the side texts keep their centred default.
QWidget* AIUsageWidget::resetBlock(Qt::Alignment alignment)
{
    const WidgetContext& c = context();
    if (isHorizontal(c.edge)) {
        m_resetReadout = new WidgetReadout(c, dash, QString(), alignment);
        return m_resetReadout;
    }
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    // Spacings are cut to whole pixels: with a reference height of 64, 0.02 × 64 = 1.28 gives 1,
    // and below 50 the gap is 0.
    column->setSpacing(int(sideResetSpacingShare * c.referenceHeight()));
    m_countdownText = new AIUsageText;
    m_countdownText->setFont(SystemFont::monospacedDigits(c.headlineFont()));
    m_resetCaption = new AIUsageText;
    m_resetCaption->setFont(c.captionFont());
    m_resetCaption->setSecondary(true);
    m_resetCaption->setMaximumLines(2);
    column->addStretch();
    column->addWidget(m_countdownText);
    column->addWidget(m_resetCaption);
    column->addStretch();
    return block;
}

// Throws away the old views and builds those of the current layout, with placeholder values that
// refresh must replace. Views are made without a parent and get one when their layout is attached
// to m_content, which owns them from then on.
void AIUsageWidget::arrange()
{
    // Deleting the content deletes the views in it and so clears their guarded pointers. Without
    // this, refresh would go on updating parts of a layout that is no longer shown.
    delete m_content;
    m_content = new QWidget(m_card);
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents);
    const WidgetContext& c = context();
    const double h = c.referenceHeight();
    const bool bottom = isHorizontal(c.edge);

    if (layout() == Layout::bars) {
        auto* column = new QVBoxLayout(m_content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(int(barsSpacingShare * h));
        // This row has no parent yet; its two texts join m_content when the row is added to the
        // column below.
        auto* row = new QHBoxLayout;
        m_claude = new AIUsageText;
        m_claude->setText(claude);
        m_claude->setAlignment(Qt::AlignLeading);
        m_claude->setFont(bottom ? c.bodyFont() : c.captionFont());
        m_claude->setSecondary(!bottom);
        m_barLeft = new AIUsageText;
        m_barLeft->setAlignment(Qt::AlignTrailing);
        QFont leftFont = bottom ? c.headlineFont() : c.captionFont();
        // On a side both texts of the row use the caption font, so the weight is what sets the
        // figure apart from the name.
        if (!bottom)
            leftFont.setWeight(QFont::DemiBold);
        m_barLeft->setFont(SystemFont::monospacedDigits(leftFont));
        // The texts ignore their width hints, so the equal stretch factors give each of them half
        // of what the gap leaves.
        row->addWidget(m_claude, 1);
        row->addSpacing(int(barsGapShare * h));
        row->addWidget(m_barLeft, 1);
        m_meter = new MeterBar(1, SystemColors::meterBlue(), barThicknessShare * h);
        m_meter->motion().setSpring(motionSpring);
        m_barReset = new AIUsageText;
        m_barReset->setAlignment(Qt::AlignLeading);
        m_barReset->setFont(SystemFont::monospacedDigits(c.captionFont()));
        m_barReset->setSecondary(true);
        m_barReset->setMaximumLines(bottom ? 1 : 2);
        column->addStretch();
        column->addLayout(row);
        column->addWidget(m_meter);
        column->addWidget(m_barReset);
        column->addStretch();
    } else {
        auto* pair = new QBoxLayout(pairDirection(), m_content);
        pair->setContentsMargins(0, 0, 0, 0);
        pair->setSpacing(int(pairSpacingShare * h));
        if (layout() == Layout::rings) {
            // For a reference height of 64 the ring measures 0.52 × 64 = 33.28, and the sparkle in
            // it 0.3 × 33.28, about 10.
            const qreal ring = ringShare * h;
            auto* center = new QWidget;
            // Sparkle and percentage share the ring's centre, one visible at a time; refresh picks
            // which. refresh and showsSparkle cast the centre's layout back to QStackedLayout, so
            // it has to stay one.
            auto* stack = new QStackedLayout(center);
            m_sparkle = new SymbolView(QStringLiteral("sparkle"), ring * sparkleShare);
            m_ringLabel = new RingLabel(dash, ring);
            stack->addWidget(m_sparkle);
            stack->addWidget(m_ringLabel);
            m_ring = new GlyphRing(1, SystemColors::meterBlue(), ring, center);
            m_ring->motion().setSpring(motionSpring);
            m_claude = new AIUsageText;
            m_claude->setText(claude);
            m_claude->setFont(c.captionFont());
            m_claude->setSecondary(true);
            auto* ringColumn = new QVBoxLayout;
            ringColumn->setSpacing(int(ringColumnSpacingShare * h));
            ringColumn->addStretch();
            ringColumn->addWidget(m_ring, 0, Qt::AlignHCenter);
            ringColumn->addWidget(m_claude);
            ringColumn->addStretch();
            pair->addLayout(ringColumn);
            pair->addWidget(resetBlock(Qt::AlignLeading), 1);
        } else {
            m_leftReadout = new WidgetReadout(c, dash, Text::localized("Claude left"), Qt::AlignHCenter);
            pair->addWidget(m_leftReadout, 1);
            pair->addWidget(resetBlock(Qt::AlignHCenter), 1);
        }
    }
    // A child created under a parent that is already visible stays hidden until it is shown, which
    // is the case on every rebuild after the tile appeared.
    m_content->show();
}

// Takes one snapshot of the usage, so all parts agree on the same moment, and hands it to
// whichever views exist. The numbers passed beside the texts tell a roll its direction: a
// countdown going from 61 minutes to 60 rolls down.
void AIUsageWidget::refresh()
{
    const Usage now = usage();
    const QString leftText = now.leftText();
    const double left = now.left();
    const QColor tint = tintColor(Usage::tint(left));
    const std::optional<QString> countdown = now.countdown();
    // Without a countdown the value is 0 and the text is the dash.
    const double minutes = double(now.minutesLeft().value_or(0));
    if (m_leftReadout)
        m_leftReadout->setNumericTitle(leftText, left);
    if (m_resetReadout) {
        m_resetReadout->setNumericTitle(countdown.value_or(dash), minutes);
        m_resetReadout->setCaption(resetCaption(now));
    }
    if (m_countdownText) {
        m_countdownText->setNumericText(countdown.value_or(dash), minutes);
        m_resetCaption->setText(resetCaption(now));
    }
    if (m_ring) {
        m_ring->setProgress(left);
        m_ring->setTint(tint);
        m_ringLabel->setNumericText(leftText, left);
        // Until the service has a summary the sparkle covers the percentage, although the label is
        // already given its text.
        static_cast<QStackedLayout*>(m_ring->center()->layout())
            ->setCurrentWidget(now.summary ? static_cast<QWidget*>(m_ringLabel) : m_sparkle);
    }
    if (m_meter) {
        m_meter->setFraction(left);
        m_meter->setTint(tint);
        m_barLeft->setNumericText(leftText, left);
        // The bars layout has one line for the reset, so it takes the full sentence rather than
        // countdown and caption apart.
        m_barReset->setText(now.resetText());
    }
    // The meters and figures see only whether they are shown, not whether the Dock has faded out
    // of sight.
    if (!m_sight.isInSight())
        settle();
}

// Lists only the texts that are set as numbers; names and captions change without rolling.
QList<RollingText*> AIUsageWidget::figures() const
{
    QList<RollingText*> rolling;
    if (m_leftReadout)
        rolling << m_leftReadout->rolling();
    if (m_resetReadout)
        rolling << m_resetReadout->rolling();
    if (m_countdownText)
        rolling << m_countdownText->rolling();
    if (m_ringLabel)
        rolling << m_ringLabel->rolling();
    if (m_barLeft)
        rolling << m_barLeft->rolling();
    // A view that has not been given a figure yet has no roll, and callers use the entries without
    // testing them.
    rolling.removeAll(nullptr);
    return rolling;
}

bool AIUsageWidget::isMoving() const
{
    const QList<RollingText*> rolling = figures();
    return (m_ring && m_ring->motion().isAnimating()) || (m_meter && m_meter->motion().isAnimating())
        || std::ranges::any_of(rolling, &RollingText::isRolling);
}

void AIUsageWidget::settle()
{
    if (m_ring)
        m_ring->motion().finish();
    if (m_meter)
        m_meter->motion().finish();
    for (RollingText* figure : figures())
        figure->finish();
}

// One fixed order serves all three layouts, since the parts a layout lacks are skipped: rings give
// the ring's text, the name, then the reset.
QStringList AIUsageWidget::shownTexts() const
{
    QStringList texts;
    if (m_leftReadout)
        texts << m_leftReadout->title() << m_leftReadout->caption().value_or(QString());
    if (m_ring)
        texts << (showsSparkle() ? QStringLiteral("sparkle") : m_ringLabel->text());
    if (m_claude)
        texts << m_claude->text();
    if (m_barLeft)
        texts << m_barLeft->text() << m_barReset->text();
    if (m_resetReadout)
        texts << m_resetReadout->title() << m_resetReadout->caption().value_or(QString());
    if (m_countdownText)
        texts << m_countdownText->text() << m_resetCaption->text();
    return texts;
}

bool AIUsageWidget::showsSparkle() const
{
    return m_ring && static_cast<QStackedLayout*>(m_ring->center()->layout())->currentWidget() == m_sparkle;
}

QColor AIUsageWidget::meterTint() const
{
    if (m_ring)
        return m_ring->tint();
    if (m_meter)
        return m_meter->tint();
    // The numbers layout has no meter, so the colour returned is an invalid one.
    return {};
}

} // namespace pelvane
