#pragma once

#include "core/items/DockItem.h"

#include <QSizeF>
#include <QWidget>

#include <memory>

class QMenu;

namespace pelvane {

class DockModel;
class WidgetView;

// The bar view of a widget item until the widget host frames it: the kind's view from the registry
// (made once, then handed each new context), centred in exactly the size
// the widget's style takes at the bar's icon size and edge, with the widget's item actions as its
// context menu. A collapsed widget has no length along the bar and takes no clicks.
class WidgetPlaceholder final : public QWidget {
    Q_OBJECT
public:
    // The card's corner radius, of its reference height.
    static constexpr qreal cornerShare = 0.24;

    WidgetPlaceholder(DockItem item, DockModel& model, QWidget* parent = nullptr);

    const DockItem& item() const { return m_item; }
    void setItem(DockItem item);

    // The widget's size in its style; none along the bar while it is collapsed.
    QSizeF widgetSize() const;
    bool isCollapsed() const;
    // 0.24 of the widget's height on a bottom bar, of the row height on a side bar.
    qreal cornerRadius() const;

    // The context menu as it would open now; the caller owns it.
    std::unique_ptr<QMenu> makeMenu(QWidget* parent = nullptr) const;

    // Follows the model's icon size, edge and collapsed widgets.
    void refresh();

    QSize sizeHint() const override;

    // The kind's view; presses it does not take go on to the entry, which drags the widget.
    WidgetView* view() const { return m_view; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void placeView();

    DockItem m_item;
    DockModel& m_model;
    WidgetView* m_view;
};

} // namespace pelvane
