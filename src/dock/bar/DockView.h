#pragma once

#include "core/bar/DockEntry.h"
#include "core/items/DockItem.h"
#include "core/settings/DockEdge.h"
#include "core/settings/DockMaterial.h"
#include "dock/bar/BarMotion.h"
#include "dock/drops/DockDropDelegate.h"
#include "platform/NextTurn.h"
#include "widgets/kit/Spring.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QMenu;

namespace pelvane {

class DockBackdrop;
class DockModel;
class DockResizeHandle;
class EntryView;
class ProfileChip;
class ScaleFade;
class ScrollArrows;
class ScrollStrip;
class SpringAnimation;

// The bar: one entry view per entry of the model's bar contents, in a row on a bottom Dock and a
// column on a side Dock, each as large as the magnification of the moment makes it, followed by the
// resize handle, on a rounded translucent backdrop with a hairline outline. When the entries do not
// fit the longest bar the screen allows, they scroll in a strip with fading ends and a pair of arrow
// buttons. After a Dock switch a chip with the Dock's name floats beside the bar.
//
// The widget itself is the bar's frame, the size it asks for (its size hint) and the rectangle the
// Dock window places against the screen edge. What the bar draws reaches beyond that frame: the
// magnified icons grow away from the screen edge and the chip floats outside. So the bar draws on a
// canvas that covers its parent (the Dock panel's content), stacked over the frame, and takes the
// pointer only over the bar and its entries.
//
// Everything shown follows the model; the only state of the view is the scroll position of the
// strip. Entry views keep their identity by entry id: each is made once and then moved, so an entry
// that changes place moves there instead of being made again. A view is made the first time its
// entry lies inside the strip: a long bar that overflows makes only the views it shows.
// Changes of the items, of the running applications and the pointer entering or leaving the bar
// animate with springs, entries come and go growing from 0.4 of their size while they fade in and
// out; magnification that follows the pointer inside the bar applies at once.
class DockView final : public QWidget {
    Q_OBJECT
public:
    // The springs of the bar's animations.
    static constexpr Spring itemsSpring {0.25, 0.85};
    static constexpr Spring runningAppsSpring {0.3, 0.85};
    static constexpr Spring pointerEnterSpring {0.12, 0.95};
    static constexpr Spring pointerLeaveSpring {0.28, 0.9};
    static constexpr Spring chipSpring {0.25, 0.85};
    // Entries come and go from this share of their size, the chip from this one.
    static constexpr qreal entryTransitionScale = 0.4;
    static constexpr qreal chipTransitionScale = 0.9;
    // How far the chip floats beyond the bar.
    static constexpr qreal chipLift = 12;

    explicit DockView(DockModel& model, QWidget* parent = nullptr);
    ~DockView() override;

    DockModel& model() const { return m_model; }

    // Shows the model as it is now. The model's changes ask for this on their own, once per turn of
    // the event loop, so that the changes of one operation are drawn (and animated) together.
    void redraw();

    // Whether the window lets see-through pixels show what lies below; the backdrop is opaque
    // without it.
    void setCompositing(bool compositing);

    // ---- What is shown ------------------------------------------------------------------------

    // The surface the bar draws on: the parent's whole area, or the bar's own without a parent.
    QWidget* canvas() const { return m_canvas; }
    // The bar's frame as drawn now, in the canvas's coordinates.
    QRectF barRect() const { return m_barRect; }
    // The entry views made so far, in bar order (without those going away).
    QList<EntryView*> entryViews() const;
    // The view of an entry; null for an unknown id or an entry that has not shown yet.
    EntryView* entryView(const QString& entryID) const;
    // An entry's slot as drawn now, in the canvas's coordinates; empty for an unknown id.
    QRectF slotRect(const QString& entryID) const;

    DockBackdrop* backdrop() const { return m_backdrop; }
    DockResizeHandle* resizeHandle() const { return m_handle; }
    ScrollStrip* strip() const { return m_strip; }
    ScrollArrows* arrows() const { return m_arrows; }
    // The chip while it shows (or goes away); null otherwise.
    ProfileChip* chip() const;
    BarMotion* motion() const { return m_motion; }
    SpringAnimation* scrollAnimation() const { return m_scrollAnimation; }
    SpringAnimation* chipAnimation() const { return m_chipAnimation; }

    // The entries scroll in the strip because they do not fit.
    bool isScrolling() const { return m_scrolling; }
    // The strip's scroll position, in points from the start of its content.
    qreal scrollPosition() const { return m_scrollPosition; }
    // Scrolls the strip by one arrow step backward (-1) or forward (+1), with the scroll spring.
    void scroll(qreal direction);

    // The menu a secondary click at `position` (canvas coordinates) on the bar's background opens;
    // none outside the bar. The caller owns it.
    std::unique_ptr<QMenu> backgroundMenu(QPointF position);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class Canvas;
    class Outline;

    // Where a slot belongs: its start along the bar (from the stack's start) and its magnification.
    using SlotValues = BarMotion::SlotValues;
    using BarValues = BarMotion::BarValues;

    void scheduleRedraw();
    void adoptParent();
    // The spring of the change from the entries drawn before to m_entries.
    std::optional<Spring> changeSpring(const QList<DockEntry>& before, bool samePlaces);
    void updateSlots(
        const QList<DockEntry>& entries, std::optional<int> hovered, std::optional<Spring> spring);
    void updateDecorations();
    void updateChip();
    void animateChip(qreal target);
    // Whether a name label that shows lies over the chip.
    bool labelCoversChip() const;
    void setScrollPosition(qreal position);
    void clampScrollPosition();
    void applyLayout();
    EntryView* makeView(qsizetype index);
    void placeChip();
    void letGo(EntryView* view);
    QRectF anchorRect() const;

    DockModel& m_model;
    QPointer<QWidget> m_canvas;
    QPointer<QWidget> m_host;
    ScrollStrip* m_strip = nullptr;
    DockBackdrop* m_backdrop = nullptr;
    Outline* m_outline = nullptr;
    DockResizeHandle* m_handle = nullptr;
    ScrollArrows* m_arrows = nullptr;
    BarMotion* m_motion = nullptr;
    DockDropDelegate m_drops;
    bool m_compositing = true;

    // The entries as last drawn, their slots in the same order, where each slot is found by its
    // entry's id, and views going away.
    struct Slot {
        QString id;
        SlotValues target;
        double restLength = 0;
        // Made the first time the slot lies inside the strip.
        QPointer<EntryView> view;
    };
    QList<DockEntry> m_entries;
    QList<Slot> m_slots;
    QHash<QString, qsizetype> m_slotIndex;
    std::optional<qsizetype> m_hovered;
    QHash<QString, QPointer<EntryView>> m_departing;

    // Where the bar belongs, and what it was drawn from.
    BarValues m_barTarget;
    DockEdge m_edge = DockEdge::bottom;
    double m_unit = 0;
    double m_restLength = 0; // of the bar's entries at rest, paddings included
    double m_viewport = 0; // of the strip
    double m_maxLength = 0;
    bool m_scrolling = false;
    QRectF m_barRect;
    QSize m_sizeHint;

    // What the animations are keyed on, as last drawn.
    bool m_drawn = false;
    QUuid m_profileID;
    // The change being drawn replaces the whole bar (a Dock switch, a new layout).
    bool m_wholeChange = false;
    QStringList m_runningApps; // the identities of the running applications, as last drawn
    bool m_pointerInside = false;
    bool m_collapsing = false;

    NextTurn m_redraw {[this] { redraw(); }};
    bool m_redrawing = false;

    qreal m_scrollPosition = 0;
    SpringAnimation* m_scrollAnimation = nullptr;

    QPointer<ProfileChip> m_chip;
    ScaleFade* m_chipFade = nullptr;
    SpringAnimation* m_chipAnimation = nullptr;
    bool m_chipLeaving = false;
    // The chip has stepped aside for a name label over it; it comes back when the label goes.
    bool m_chipYielding = false;
};

} // namespace pelvane
