#pragma once

#include "core/storage/ScanState.h"
#include "core/storage/StorageVolume.h"
#include "widgets/host/TappableWidget.h"
#include "widgets/kit/Spring.h"
#include "widgets/kit/VisibilityWatch.h"
#include "widgets/storage/StorageGuard.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>

namespace pelvane {

class ElidedLabel;
class GlyphRing;
class MeterBar;
class ProgressCapsule;
class RingLabel;
class StorageService;
class WidgetCard;

// How full the mounted volumes are: a ring for the first volume ("ring", and any style it does not
// know) or a meter per volume ("bars": three rows across a bottom Dock, two blocks down a side Dock),
// the drive symbol when there are none, and a thin bar along the bottom while the home folder is
// scanned. A click opens or closes its popout. Holds one client of the service while in sight. While
// in sight, new figures glide into place: meters and the ring move, the free space rolls its digits,
// the scan bar grows and fades in and out; out of sight they change at once.
class StorageWidget final : public TappableWidget {
    Q_OBJECT
public:
    enum class Layout { drive, ring, rows, columns };

    // Every text keeps one line and shrinks to 70 % before it is cut short.
    static constexpr qreal textMinimumScale = 0.7;
    static constexpr qreal ringShare = 0.62;
    static constexpr qreal driveShare = 0.31;
    static constexpr qreal readoutSpacingShare = 0.04;
    static constexpr qreal sideReadoutSpacingShare = 0.02;
    static constexpr qreal gridSpacingShare = 0.1;
    static constexpr qreal denseRowSpacingShare = 0.03;
    static constexpr qreal rowSpacingShare = 0.08;
    static constexpr qreal nameWidthShare = 1.1;
    static constexpr qreal barThicknessShare = 0.07;
    static constexpr qreal columnSpacingShare = 0.12;
    static constexpr qreal columnLineSpacingShare = 0.05;
    static constexpr qreal scanBarShare = 0.035;
    static constexpr int maxRows = 3;
    static constexpr int maxColumns = 2;
    // How the tile and its popout carry a change of the volumes or of the scan.
    static constexpr Spring spring = contentSpring;

    explicit StorageWidget(WidgetContext context, QWidget* parent = nullptr);
    StorageWidget(WidgetContext context, StorageService* service, QWidget* parent = nullptr);

    // The share of the volume in use, 0 to 1; 0 when its size is unknown.
    static double usedFraction(const StorageVolume& volume);
    // Blue, from 70 % orange, from 90 % red.
    static QColor tint(const StorageVolume& volume);
    // How far a scan has come, 0 to 1; a total below 1 counts as 1.
    static double scanFraction(const ScanState::Scanning& progress);

    Layout shownLayout() const { return m_layout; }
    // The volumes laid out now.
    int shownVolumes() const { return int(m_shownURLs.size()); }
    // The names shown, and the font and row spacing of the bottom rows.
    const QList<ElidedLabel*>& names() const { return m_names; }
    const QList<MeterBar*>& bars() const { return m_bars; }
    // The free space of each volume laid out, in order.
    const QList<ElidedLabel*>& freeTexts() const { return m_freeTexts; }
    // The ring and its percentage in the style "ring", else none.
    GlyphRing* ring() const { return m_ring; }
    RingLabel* percentLabel() const { return m_percent; }
    QFont rowFont() const { return m_rowFont; }
    qreal rowSpacing() const { return m_rowSpacing; }
    // The scan bar while a scan runs, else none.
    ProgressCapsule* scanBar() const { return m_scanning ? m_scanBar : nullptr; }
    bool holdsService() const { return m_guard.isHeld(); }
    // The help text of the part at `point` (the ring, or a row of the bottom meters); none elsewhere.
    QString toolTipAt(const QPoint& point) const;

protected:
    bool event(QEvent* event) override;
    void click() override;
    void contextChanged() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Lays the volumes out afresh and shows them as they are.
    void build();
    // Shows the volumes in the views laid out, when they still fit them; else lays them out afresh.
    void showVolumes();
    // How many of `volumes` the tile lays out.
    qsizetype shownCount(const QList<StorageVolume>& volumes) const;
    void fill(const QList<StorageVolume>& volumes, bool animated);
    void buildRing();
    void buildRows(const QList<StorageVolume>& volumes);
    void buildColumns(const QList<StorageVolume>& volumes);
    void showScan();
    // Ends every motion at its target.
    void settle();
    void place();
    // The part with a help text at `point`, and its rectangle in `area`.
    const QWidget* helpPartAt(const QPoint& point, QRect* area = nullptr) const;
    ElidedLabel* text(const QString& text, const QFont& font, QColor color = {});

    QPointer<StorageService> m_service;
    WidgetCard* m_card;
    QWidget* m_content = nullptr;
    ProgressCapsule* m_scanBar;
    bool m_scanning = false;
    Layout m_layout = Layout::drive;
    // The identities of the volumes laid out, in order.
    QStringList m_shownURLs;
    QList<ElidedLabel*> m_names;
    QList<MeterBar*> m_bars;
    QList<ElidedLabel*> m_freeTexts;
    GlyphRing* m_ring = nullptr;
    RingLabel* m_percent = nullptr;
    ElidedLabel* m_totalText = nullptr;
    QFont m_rowFont;
    qreal m_rowSpacing = 0;
    StorageGuard m_guard;
    VisibilityWatch m_sight;
};

} // namespace pelvane
