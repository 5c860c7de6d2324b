#pragma once

#include "core/items/DockItem.h"
#include "widgets/kit/DragThreshold.h"
#include "widgets/kit/WidgetContext.h"

#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QMenu;

namespace pelvane {

class DockModel;
class RoundedClip;
class WidgetPopoutAnchor;
class WidgetView;

// The bar entry of one widget item: the kind's view from the registry (made once, then handed each
// new context), at exactly the size the widget's style takes at the bar's icon size and edge, with
// its corners rounded (0.24 of the reference height, handed down to the widget's card), the popout
// anchor behind it, and the widget's context menu. The host has no click of its own: clicks go to
// the view. A press on the view moved past the drag distance drags the entry instead, and the view
// then sees no click. A collapsed widget has no length along the bar and takes no clicks, no hover
// and no menu. To a screen reader it is a push button that presses as a click on the view and opens
// the menu as a secondary click.
class WidgetHost final : public QWidget {
    Q_OBJECT
public:
    // The corner radius, of the reference height.
    static constexpr qreal cornerShare = 0.24;

    WidgetHost(DockItem item, DockModel& model, QWidget* parent = nullptr);

    const DockItem& item() const { return m_item; }
    void setItem(DockItem item);

    // The context the view is handed now.
    WidgetContext context() const;
    // The widget's size in its style; none along the bar while it is collapsed.
    QSizeF widgetSize() const;
    bool isCollapsed() const;
    qreal cornerRadius() const;

    // The context menu as it would open now; the caller owns it.
    std::unique_ptr<QMenu> makeMenu(QWidget* parent = nullptr) const;

    // What a click on the view does, run for a key or a screen reader: a popout it opens takes the
    // keyboard. Nothing while collapsed or when a click does nothing.
    void pressByKeyboard();

    // Follows the model's icon size, edge and collapsed widgets.
    void refresh();
    // Runs the entry's drag (returns when it has ended).
    void setOnDragStart(std::function<void()> onDragStart) { m_onDragStart = std::move(onDragStart); }

    QSize sizeHint() const override;

    WidgetView* view() const { return m_view; }
    WidgetPopoutAnchor* anchor() const { return m_anchor; }
    RoundedClip* clip() const { return m_clip; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void placeFrame();

    DockItem m_item;
    DockModel& m_model;
    // The widget at its full size, centred in the host, which cuts it down while collapsed.
    QWidget* m_frame;
    WidgetPopoutAnchor* m_anchor;
    WidgetView* m_view;
    RoundedClip* m_clip;
    std::function<void()> m_onDragStart;
    DragThreshold m_threshold; // a press on the view that may become a drag
    bool m_dragged = false;
};

} // namespace pelvane
