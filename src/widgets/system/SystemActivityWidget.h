#pragma once

#include "widgets/host/TappableWidget.h"
#include "widgets/kit/Spring.h"
#include "widgets/kit/VisibilityWatch.h"
#include "widgets/system/SamplingGuard.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

namespace pelvane {

class ElidedLabel;
class GlyphRing;
class MeterBar;
class RingLabel;
class SpringValue;
class SystemStatsService;
class WidgetCard;

// The processor load and the memory use as two percentages ("numbers", and any style it does not
// know), two rings ("rings") or two bars ("bars"), across a bottom Dock or down a side Dock. Every
// size is a share of the context's reference height. A click opens or closes its popout. It keeps
// the statistics sampler running while it is in sight and redraws when either figure changes. Rings,
// bars and digits move to a new figure while the tile is in sight, and jump to it otherwise.
class SystemActivityWidget final : public TappableWidget {
    Q_OBJECT
public:
    enum class Layout { numbers, rings, bars };

    struct Meter {
        QString title;
        double fraction = 0;
        QColor tint;
    };

    static constexpr qreal stackSpacingShare = 0.14;
    static constexpr qreal numberSpacingShare = 0.04;
    static constexpr qreal dotShare = 0.08;
    static constexpr qreal dotSpacingShare = 0.05;
    static constexpr qreal ringShare = 0.52;
    static constexpr qreal ringSpacingShare = 0.03;
    static constexpr qreal gridSpacingShare = 0.1;
    static constexpr qreal barThicknessShare = 0.07;
    static constexpr qreal columnSpacingShare = 0.12;
    static constexpr qreal columnLineSpacingShare = 0.02;
    static constexpr qreal columnBarSpacingShare = 0.08;
    static constexpr Spring motion = contentSpring;

    // Reads the application's sampler, or the one given.
    explicit SystemActivityWidget(WidgetContext context, QWidget* parent = nullptr);
    SystemActivityWidget(WidgetContext context, SystemStatsService* service, QWidget* parent = nullptr);

    static Layout layout(const QString& styleID);
    // CPU, then memory.
    QList<Meter> meters() const;

    Layout shownLayout() const { return m_layout; }
    // The percentage texts shown, CPU first.
    QStringList percentTexts() const;
    const QList<GlyphRing*>& rings() const { return m_rings; }
    const QList<MeterBar*>& bars() const { return m_bars; }
    const QList<ElidedLabel*>& titles() const { return m_titles; }
    bool isSampling() const { return m_guard.isHeld(); }
    // Whether a ring, a bar or a percentage is still on its way to the figure shown.
    bool isMoving() const;

protected:
    void click() override;
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    // Shows the current figures; the bars' columns move along the spring when `animated`.
    void refresh(bool animated);
    // Ends every motion where it is going.
    void settle();
    void place();
    void placeStacked(const QRectF& inner, bool rings);
    void placeBarRows(const QRectF& inner);
    void placeBarColumns(const QRectF& inner);
    // The percentages' font in the bar layout on this edge.
    QFont barPercentFont() const;

    QPointer<SystemStatsService> m_service;
    WidgetCard* m_card;
    Layout m_layout = Layout::numbers;
    bool m_built = false;
    DockEdge m_builtEdge = DockEdge::bottom;
    QList<QWidget*> m_parts; // everything of the current layout, for the next rebuild
    QList<ElidedLabel*> m_percents;
    QList<RingLabel*> m_ringLabels;
    QList<ElidedLabel*> m_titles;
    QList<QWidget*> m_dots;
    QList<GlyphRing*> m_rings;
    QList<MeterBar*> m_bars;
    // Per bar, the width of its percentage in the unshrunk font, which the bar's end follows.
    QList<SpringValue*> m_percentWidths;
    SamplingGuard m_guard;
    VisibilityWatch m_sight;
};

} // namespace pelvane
