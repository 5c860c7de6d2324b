#pragma once

#include "widgets/kit/WidgetContext.h"

#include <QDialog>
#include <QHash>
#include <QUuid>

#include <functional>

namespace pelvane {

// A small window of one widget item (an editor, a place picker). At most one per item and kind is
// open; showing it again only brings it to the front. While it is open it counts once in the
// application's foreground counter. Every way of closing it (its buttons, the Escape key, the close
// button) forgets it, and it deletes itself once closed.
class ItemWindow : public QDialog {
    Q_OBJECT
public:
    const QUuid& itemID() const { return m_context.item.id; }
    // The context as it was when the window opened; its writes go to this model and item.
    const WidgetContext& context() const { return m_context; }

protected:
    // `open` is the kind's map of open windows; a new window is made from the context when the item
    // has none.
    template <typename Window>
    static Window* showWindow(QHash<QUuid, Window*>& open, const WidgetContext& context)
    {
        if (!context.model)
            return nullptr;
        Window* window = open.value(context.item.id);
        if (!window) {
            window = new Window(context);
            open.insert(context.item.id, window);
            window->opened([&open, id = context.item.id] { open.remove(id); });
        }
        window->bringForward();
        return window;
    }

    ItemWindow(WidgetContext context, const QString& title, QSize size);

private:
    // Counts the window in the foreground counter and arranges to forget it with `forget` when it
    // closes, however it closes.
    void opened(std::function<void()> forget);
    void bringForward();

    WidgetContext m_context;
};

} // namespace pelvane
