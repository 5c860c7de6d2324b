#pragma once

#include "core/ai/Usage.h"
#include "widgets/host/TappableWidget.h"
#include "widgets/kit/SightHold.h"
#include "widgets/kit/Spring.h"
#include "widgets/kit/VisibilityWatch.h"
#include "widgets/kit/WidgetTimeline.h"

#include <QBoxLayout>
#include <QPointer>

#include <chrono>

namespace pelvane {

class AIUsageText;
class ClaudeUsageService;
class GlyphRing;
class MeterBar;
class RingLabel;
class RollingText;
class SymbolView;
class WidgetCard;
class WidgetReadout;

// The AI usage tile: how much of the Claude allowance is left and when it resets, as big numbers,
// a ring or a bar. It counts as a viewer of the usage service while it is shown, so transcripts
// are read only while somebody looks, and redraws every 30 s and whenever the service's figures
// change. A click anywhere on it opens or closes its popout.
class AIUsageWidget final : public TappableWidget {
    Q_OBJECT
public:
    enum class Layout { numbers, rings, bars };

    // How often the tile and its popout redraw while shown.
    static constexpr std::chrono::seconds period {30};
    static constexpr qreal pairSpacingShare = 0.14;
    static constexpr qreal ringShare = 0.52;
    static constexpr qreal sparkleShare = 0.3; // of the ring
    static constexpr qreal ringColumnSpacingShare = 0.03;
    static constexpr qreal barsSpacingShare = 0.06;
    static constexpr qreal barsGapShare = 0.1;
    static constexpr qreal barThicknessShare = 0.07;
    static constexpr qreal sideResetSpacingShare = 0.02;
    // How the meters and figures move to new values.
    static constexpr Spring motionSpring = contentSpring;

    explicit AIUsageWidget(WidgetContext context, QWidget* parent = nullptr);
    ~AIUsageWidget() override;

    // "rings" and "bars" are theirs; any other style id draws the numbers.
    static Layout layoutFor(const QString& styleID);
    Layout layout() const { return layoutFor(context().style.id); }
    // The figures as of the timeline's date.
    Usage usage() const;
    // How the numbers' and rings' pair is stacked: across on a bottom Dock, down on the sides.
    QBoxLayout::Direction pairDirection() const;
    // The texts the tile shows now, in reading order.
    QStringList shownTexts() const;
    // Whether the ring shows the sparkle (nothing scanned yet) rather than the percentage.
    bool showsSparkle() const;
    QColor meterTint() const;
    static QColor tintColor(Usage::Tint tint);
    // Whether a meter or a figure is still moving to its new value.
    bool isMoving() const;

protected:
    void click() override;
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void refresh();
    QWidget* resetBlock(Qt::Alignment alignment);
    QMarginsF insets() const;
    // Ends every motion at its target: out of sight nothing moves.
    void settle();
    // The rolls of the figures shown, once they were given one.
    QList<RollingText*> figures() const;

    QPointer<ClaudeUsageService> m_service;
    // The tile is one viewer of the service while in sight: a Dock slid away samples nothing.
    SightHold m_viewing;
    WidgetCard* m_card;
    WidgetTimeline m_timeline;
    QWidget* m_content = nullptr;

    // The parts of the current layout; null when it has none of that kind.
    QPointer<WidgetReadout> m_leftReadout;
    QPointer<WidgetReadout> m_resetReadout;
    QPointer<AIUsageText> m_countdownText;
    QPointer<AIUsageText> m_resetCaption;
    QPointer<GlyphRing> m_ring;
    QPointer<SymbolView> m_sparkle;
    QPointer<RingLabel> m_ringLabel;
    QPointer<AIUsageText> m_claude;
    QPointer<AIUsageText> m_barLeft;
    QPointer<MeterBar> m_meter;
    QPointer<AIUsageText> m_barReset;
    VisibilityWatch m_sight;
};

} // namespace pelvane
