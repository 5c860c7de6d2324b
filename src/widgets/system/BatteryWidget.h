#pragma once

#include "core/system/BatteryDevice.h"
#include "widgets/host/TappableWidget.h"
#include "widgets/kit/ListMotion.h"
#include "widgets/system/SamplingGuard.h"

#include <QList>
#include <QPointer>

namespace pelvane {

class BatteryRing;
class ElidedLabel;
class RingLabel;
class SymbolView;
class SystemStatsService;
class WidgetCard;

// Up to four battery-powered devices, the sampler's first four, as charge rings: with the device's
// symbol inside and the percentage beside or below ("status", and any style it does not know),
// the symbol only ("icons"), or the percentage inside and the symbol beside or below
// ("percentRing"). Across a bottom Dock the devices share the width, down a side Dock the height;
// every size is a share of the context's reference height. Each device's name is its tooltip. A
// click opens or closes the popout. A device keeps its views, known by its id, for as long as it
// is listed: a new charge changes only its ring and percentage, and a device that comes, goes or
// moves glides, fades in or fades out along the list's spring while the tile is in sight.
class BatteryWidget final : public TappableWidget {
    Q_OBJECT
public:
    enum class Layout { status, icons, percentRing };

    static constexpr int shownDevices = 4;
    static constexpr qreal bottomRowSpacingShare = 0.14;
    static constexpr qreal sideStackSpacingShare = 0.1;
    static constexpr qreal bottomIconRingShare = 0.62;
    static constexpr qreal bottomRingShare = 0.52;
    static constexpr qreal sideRingShare = 0.5;
    static constexpr qreal glyphShare = 0.36; // of the ring
    static constexpr qreal columnSpacingShare = 0.03;
    static constexpr qreal rowSpacingShare = 0.1;
    static constexpr qreal sidePercentWidthShare = 0.42;
    static constexpr qreal bottomSymbolShare = 0.16;
    static constexpr qreal bottomSymbolFrameShare = 0.21;
    static constexpr qreal sideSymbolShare = 0.18;
    static constexpr qreal sideSymbolFrameShare = 0.3;

    // Reads the application's sampler, or the one given.
    explicit BatteryWidget(WidgetContext context, QWidget* parent = nullptr);
    BatteryWidget(WidgetContext context, SystemStatsService* service, QWidget* parent = nullptr);

    static Layout layout(const QString& styleID);
    // The devices drawn: the sampler's list, cut to its first four.
    QList<BatteryDevice> devices() const;

    const QList<BatteryRing*>& rings() const { return m_rings; }
    // The percentages beside or below the rings ("status" only).
    const QList<ElidedLabel*>& percents() const { return m_percents; }
    // The percentages inside the rings and the symbols beside or below them ("percentRing" only).
    const QList<RingLabel*>& ringLabels() const { return m_ringLabels; }
    const QList<SymbolView*>& symbols() const { return m_symbols; }
    ElidedLabel* emptyLabel() const { return m_empty; }
    bool isSampling() const { return m_guard.isHeld(); }
    const ListMotion& motion() const { return m_motion; }
    ListMotion& motion() { return m_motion; }
    // The tooltip over a point: the name of the device whose cell holds it, as plain text.
    QString toolTipAt(const QPoint& point) const;

protected:
    void click() override;
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    // One device's views.
    struct Cell {
        QString id;
        BatteryRing* ring = nullptr;
        ElidedLabel* percent = nullptr;
        RingLabel* ringLabel = nullptr; // owned by the ring
        SymbolView* symbol = nullptr;
    };

    Cell makeCell(const BatteryDevice& device);
    // Shows the device's figures in its views; true when the percentage beside or below changed.
    bool fill(Cell& cell, const BatteryDevice& device);
    void refresh();
    void place(bool animated);
    // The fonts of the percentages beside and below the rings.
    QFont percentFont() const;
    // The width a percentage beside or below a ring has.
    qreal percentWidth() const;

    QPointer<SystemStatsService> m_service;
    WidgetCard* m_card;
    ElidedLabel* m_empty;
    QList<Cell> m_cells;
    QList<BatteryRing*> m_rings;
    QList<ElidedLabel*> m_percents;
    QList<RingLabel*> m_ringLabels;
    QList<SymbolView*> m_symbols;
    QList<BatteryDevice> m_shown;
    QList<QRectF> m_areas; // each shown device's share of the tile
    Layout m_layout = Layout::status;
    DockEdge m_builtEdge = DockEdge::bottom;
    SamplingGuard m_guard;
    ListMotion m_motion;
};

} // namespace pelvane
