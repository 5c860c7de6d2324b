#pragma once

#include "widgets/host/TappableWidget.h"
#include "widgets/kit/Spring.h"
#include "widgets/kit/VisibilityWatch.h"
#include "widgets/system/SamplingGuard.h"

#include <QList>
#include <QPointer>
#include <QString>

namespace pelvane {

class ElidedLabel;
class SpringValue;
class SymbolView;
class SystemStatsService;
class WidgetCard;

// The download and upload rates, with a chart of the last two minutes beside them on a bottom Dock
// and below them on a side Dock, unless the style is "numbers". Every size is a share of the
// context's reference height. A click opens or closes its popout. It keeps the statistics sampler
// running while it is in sight and redraws when a rate or a history changes. A new rate rolls its
// digits and moves the texts beside it along a spring while the tile is in sight, and jumps otherwise.
class NetworkActivityWidget final : public TappableWidget {
    Q_OBJECT
public:
    enum class Direction { download, upload };

    struct RateText {
        QString number;
        QString unit;
        friend bool operator==(const RateText&, const RateText&) = default;
    };

    static constexpr qreal symbolShare = 0.18;
    static constexpr qreal rowSpacingShare = 0.05;
    static constexpr qreal blockSpacingShare = 0.06;
    static constexpr qreal sideLineSpacingShare = -0.02;
    static constexpr qreal sideUnitInsetShare = 0.23;
    static constexpr qreal chartSpacingShare = 0.18;
    static constexpr qreal sideChartSpacingShare = 0.12;
    static constexpr qreal chartInsetShare = 0.04;
    static constexpr qreal lineShare = 0.025;
    static constexpr qsizetype chartCapacity = 60;
    static constexpr Spring motion = contentSpring;

    // Reads the application's sampler, or the one given.
    explicit NetworkActivityWidget(WidgetContext context, QWidget* parent = nullptr);
    NetworkActivityWidget(WidgetContext context, SystemStatsService* service, QWidget* parent = nullptr);

    // The rate as a number and its unit, split at the last space of the formatted rate.
    static RateText rateText(double bytesPerSecond);
    static bool showsChart(const QString& styleID) { return styleID != u"numbers"; }

    RateText rate(Direction direction) const;
    // The chart; none in the "numbers" style.
    QWidget* chart() const { return m_chart; }
    bool isSampling() const { return m_guard.isHeld(); }
    // The number labels, download first.
    QList<ElidedLabel*> numbers() const;
    // Whether a rate is still moving: a width on its spring or digits rolling.
    bool isMoving() const;

protected:
    void click() override;
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct RateView {
        SymbolView* symbol;
        ElidedLabel* number;
        ElidedLabel* unit;
        // The number's width in the unscaled font, which the texts after it follow.
        SpringValue* width;
    };

    void build();
    double bytesPerSecond(Direction direction) const;
    // Shows the current rates; a change moves along the spring when `animated`.
    void refresh(bool animated);
    // Ends every motion where it is going.
    void settle();
    void place();
    // The size of the two rates at their natural widths.
    QSizeF placeRates(QPointF origin, bool place);

    QPointer<SystemStatsService> m_service;
    WidgetCard* m_card;
    QList<RateView> m_rates;
    QWidget* m_chart = nullptr;
    bool m_built = false;
    SamplingGuard m_guard;
    VisibilityWatch m_sight;
};

} // namespace pelvane
