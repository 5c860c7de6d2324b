#pragma once

#include "core/items/DockItem.h"
#include "dock/bar/IconTile.h"

#include <QMarginsF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QMenu;

namespace pelvane {

class DockModel;
class TileButton;

// The bar view of a folder item: its tile (the folder's own or custom icon, or the folder drawn
// in a tint with a letter, an optional name caption) and the folder menu. A click opens or closes
// the folder's stack (the model's open stack), or, for a folder set to open in the file manager,
// opens it there. The label hides while the folder's stack is open.
class FolderEntryView final : public QWidget {
    Q_OBJECT
public:
    FolderEntryView(DockItem item, QString url, DockModel& model, qreal scale, bool showsLabel,
        bool usesTooltip, QWidget* parent = nullptr);

    const DockItem& item() const { return m_item; }
    const QString& url() const { return m_url; }
    void setItem(DockItem item);
    void setScale(qreal scale);
    void setShowsLabel(bool shows);
    void setUsesTooltip(bool uses);
    // All four at once, with one redraw.
    void setValues(DockItem item, qreal scale, bool showsLabel, bool usesTooltip);

    // Places the view so that the tile's slot covers `slot`, given in the parent's coordinates.
    void setSlot(const QRectF& slot);
    QMarginsF overflow() const;
    // The tile's slot and where a press counts, in the view's coordinates.
    QRectF slotRect() const;
    QRectF hitRect() const;

    IconTile* tile() const;
    TileButton* button() const { return m_button; }
    // What a press and a move past the drag distance start (the entry's drag).
    void setOnDragStart(std::function<void()> onDragStart);

    // The tile's values as they follow from the item and the model now.
    IconTile::Fields fields() const;
    // The context menu as it would open now; the caller owns it.
    std::unique_ptr<QMenu> makeMenu(QWidget* parent = nullptr) const;
    // What a click does.
    void click();
    // Shows the model's and the item's current values.
    void refresh();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void place();

    DockItem m_item;
    QString m_url;
    DockModel& m_model;
    qreal m_scale;
    bool m_showsLabel;
    bool m_usesTooltip;
    TileButton* m_button;
    std::optional<QRectF> m_slot; // in the parent's coordinates
};

} // namespace pelvane
