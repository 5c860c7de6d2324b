#pragma once

#include "core/items/FolderColor.h"
#include "core/settings/DockEdge.h"
#include "dock/bar/IconArt.h"
#include "widgets/kit/MinuteTimeline.h"
#include "widgets/kit/VisibilityWatch.h"

#include <QMarginsF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace pelvane {

class Clock;
class DockLabel;
class LaunchBounce;
class Scheduler;

// One icon of the bar: the artwork (with an optional caption under it), the running dot, the
// badge, the name label, the tooltip, the launch bounce. It shows exactly its fields and keeps no
// state of its own beyond the animations between them.
//
// The tile is laid out by its slot, the room it takes in the bar (size × unit on a bottom Dock,
// unit × size on a side Dock, where size = unit × scale). What it draws reaches beyond the slot: a
// magnified icon grows away from the screen edge, the bounce lifts it further, the badge sticks
// out of its corner and the running dot sits below it. So the widget covers the slot plus
// `overflow(fields)`; place it with setSlot(). The name label floats in a small window of its own
// over the tile's window, kept whole on the tile's screen, and takes no pointer events.
class IconTile final : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        IconArt art;
        QString title; // shown in the label and the tooltip
        qreal unit = 48; // resting icon size of the bar
        DockEdge edge = DockEdge::bottom;
        qreal scale = 1; // magnification of the slot
        bool isRunning = false; // show the running dot
        bool isLaunching = false; // bounce
        std::optional<QString> badge; // none or empty: no badge
        bool showsLabel = false; // show the name label
        bool usesTooltip = true; // give the title as tooltip
        std::optional<QString> caption; // a line of text under the artwork

        qreal size() const { return unit * scale; }
    };

    static constexpr qreal bounceShare = 0.4; // bounce height, of the unit
    static constexpr qreal dotDiameter = 4;
    static constexpr qreal dotOffset = 7; // outward, towards the screen edge
    static constexpr qreal dotOpacity = 0.75;
    static constexpr qreal labelGap = 10; // between the magnified icon and its label
    static constexpr qreal captionShare = 0.22; // the caption's share of a captioned tile
    static constexpr qreal captionFontShare = 0.62; // of the caption line's height
    static constexpr qreal tileCornerShare = 0.2; // link and favicon tiles
    static constexpr qreal tileInsetShare = 0.1;
    static constexpr qreal symbolShare = 0.42;
    static constexpr qreal faviconInsetShare = 0.16;
    static constexpr qreal faviconBorderWidth = 0.5;
    static constexpr qreal faviconBorderOpacity = 0.1;
    static constexpr int dotMilliseconds = 300;
    static constexpr int labelMilliseconds = 120;

    IconTile(const Clock& clock, Scheduler& scheduler, QWidget* parent = nullptr);
    ~IconTile() override;

    const Fields& fields() const { return m_fields; }
    // Shows new fields; changes of the running dot and the label animate while the tile is
    // visible, everything else applies at once.
    void setFields(Fields fields);

    // Places the tile so that its slot covers `slot`, given in the parent's coordinates.
    void setSlot(const QRectF& slot);
    // The slot in the tile's own coordinates.
    QRectF slotRect() const;
    // Where the artwork square (with its caption) is drawn at rest, in the tile's coordinates.
    QRectF contentRect() const;
    // Where a press counts as a press on the icon: the slot and the artwork.
    QRectF hitRect() const;

    static QSizeF slotSize(const Fields& fields);
    // How far the drawing reaches beyond the slot on each side.
    static QMarginsF overflow(const Fields& fields);
    // The artwork square in slot coordinates (the slot's top left at the origin).
    static QRectF contentRect(const Fields& fields);
    static QRectF dotRect(const Fields& fields);
    // How far the label is lifted beyond the slot: (size - unit) + 10.
    static qreal labelLift(const Fields& fields);

    // The floating name label while it shows or fades, else none.
    DockLabel* label() const;
    LaunchBounce* bounce() const { return m_bounce; }
    QVariantAnimation* dotAnimation() const { return m_dotAnimation; }
    QVariantAnimation* labelAnimation() const { return m_labelAnimation; }
    // How visible the running dot is, from 0 to 1.
    qreal dotProgress() const { return m_dotProgress; }

    // Draws the artwork of `art` into a square.
    static void paintArtwork(
        QPainter& painter, const QRectF& square, const IconArt& art, const QDateTime& now);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeInParent();
    void updateTimeline();
    void updateLabel(bool animate);
    void placeLabel();
    void setLabelOpacity(qreal opacity);

    Fields m_fields;
    std::optional<QRectF> m_slot; // in the parent's coordinates, once placed
    MinuteTimeline m_timeline;
    LaunchBounce* m_bounce;
    QVariantAnimation* m_dotAnimation;
    QVariantAnimation* m_labelAnimation;
    qreal m_dotProgress = 0;
    QPointer<DockLabel> m_label;
    // The calendar's minute timeline runs only while the tile is in sight: shown, in a Dock that has
    // not faded out.
    VisibilityWatch m_sight {*this, [this] { updateTimeline(); }};
};

} // namespace pelvane
