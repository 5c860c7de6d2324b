#pragma once

#include "core/bar/DockEntry.h"
#include "dock/drops/DockDropDelegate.h"

#include <QMarginsF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QDrag;
class QMenu;
class QMimeData;

namespace pelvane {

class DockModel;
class DockSeparator;
class FolderEntryView;
class IconTile;
class TileButton;
class WidgetHost;
class WidgetView;

// The view of one entry of the bar: an application, file or link tile, a folder, a widget, a
// spacer, a running application, a separator or the Trash. It shows what the model says now
// (running applications, badges, launch marks, the Trash, the icon size and edge, the item's
// settings) and follows the model's changes by itself; the bar hands in only what depends on the
// pointer: the magnification of the entry's slot, whether its name label shows, and whether the
// title is given as a tooltip.
//
// Pinned items are drag sources (carrying their UUID text) and drop targets (things dropped on them
// land before them); the Trash is a drop target. Every entry but a separator has a context menu,
// built afresh from the model each time it opens.
//
// The view keeps its identity for its entry id: the bar updates it in place with setEntry(). Its
// widget covers the slot plus what the drawing reaches beyond it (a magnified icon, its badge, its
// running dot); place it with setSlot(). While the bar has hidden it (out of the strip), it leaves
// its content as it was and brings it up to date as it shows again.
//
// A pinned item dropped on the Trash is removed from the model while its own drag is running, so
// the bar must let go of a view with deleteLater(), never with delete.
class EntryView final : public QWidget {
    Q_OBJECT
public:
    // How a drag of a pinned item is run: Qt's drag and drop by default (it returns when the drag
    // ends, dropped or cancelled); tests put in their own.
    using DragRunner = std::function<Qt::DropAction(QDrag&)>;

    EntryView(DockEntry entry, DockModel& model, QWidget* parent = nullptr);
    ~EntryView() override;

    const DockEntry& entry() const { return m_entry; }
    // The entry's id (DockEntry::id()), which the view keeps for its life.
    QString entryID() const { return m_entry.id(); }
    // Shows a newer state of the entry in place. An entry of another case (or an item of another
    // kind) gets new content; the view stays.
    void setEntry(DockEntry entry);

    // Magnification of the entry's slot, 1 at rest; only icons grow.
    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    // The entry is hovered and the bar shows name labels.
    bool showsLabel() const { return m_showsLabel; }
    void setShowsLabel(bool shows);
    // The title is also given as the tile's tooltip.
    bool usesTooltip() const { return m_usesTooltip; }
    void setUsesTooltip(bool uses);

    // The room the entry takes in the bar, in the parent's coordinates. The view keeps the slot's
    // top-left; the slot's size follows the entry (slotSize()).
    void setSlot(const QRectF& slot);
    // The slot in the view's own coordinates.
    QRectF slotRect() const;
    // The slot's size now: along the bar the entry's rest length (times the scale for icons),
    // across it the unit, or a widget's thickness.
    QSizeF slotSize() const;
    // How far the drawing reaches beyond the slot on each side.
    QMarginsF overflow() const;

    // The context menu as it would open now, built from the model's current values; none for a
    // separator. The caller owns it.
    std::unique_ptr<QMenu> makeMenu(QWidget* parent = nullptr);

    // What a click on the entry does (a tile's action); nothing for spacers, separators and
    // widgets.
    void click();
    // Whether the entry can be dragged (pinned items only) and takes drops (pinned items and the
    // Trash).
    bool isDragSource() const;
    bool isDropTarget() const { return acceptDrops(); }
    // Drags the pinned item as a press and a move past the drag distance do; returns when the drag
    // has ended. Nothing for other entries.
    void startDrag();
    static void setDragRunner(DragRunner runner);

    // The parts shown now, for the bar and for tests: the icon tile of an application, file, link,
    // running application or the Trash (also inside a folder); the folder view; the separator; the
    // widget card. Null when the entry shows another part.
    IconTile* tile() const;
    FolderEntryView* folderView() const { return m_folder; }
    DockSeparator* separator() const { return m_separator; }
    WidgetHost* widgetView() const { return m_widget; }

    QSize sizeHint() const override;
    void setVisible(bool visible) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;

private:
    // The widget shown here when it takes a drag of `data` itself.
    WidgetView* dropTakingWidget(const QMimeData* data) const;

    enum class Content { none, tile, folder, separator, spacer, widget };

    Content contentFor(const DockEntry& entry) const;
    void rebuildContent();
    void refresh();
    // Whether the bar has hidden the view: then it notes that its content is out of date instead.
    bool deferWhileHidden();
    // Whether the content shows nothing of the layout and the bar's contents but the entry, the unit
    // and the edge.
    bool showsOnlyUnitAndEdge() const;
    void relayout();
    void updateDropTarget();
    // Whether a point of the view counts as on the entry (its menu, its drag, its click).
    bool isOnEntry(const QPointF& point) const;
    QPixmap dragPixmap();

    DockEntry m_entry;
    DockModel& m_model;
    qreal m_scale = 1;
    bool m_showsLabel = false;
    bool m_usesTooltip = true;
    std::optional<QPointF> m_slotOrigin; // the slot's top-left in the parent's coordinates
    // The unit and edge of the last refresh.
    qreal m_drawnUnit = -1;
    DockEdge m_drawnEdge = DockEdge::bottom;
    Content m_content = Content::none;
    TileButton* m_button = nullptr;
    FolderEntryView* m_folder = nullptr;
    DockSeparator* m_separator = nullptr;
    WidgetHost* m_widget = nullptr;
    // The widget that took the drag under way, if one did.
    QPointer<WidgetView> m_dropWidget;
    std::optional<QPoint> m_pressPosition; // a press on a spacer or a widget card, for its drag
    bool m_outOfDate = false;
};

} // namespace pelvane
