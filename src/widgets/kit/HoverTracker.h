#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace pelvane {

// Tells its owner when the pointer enters and leaves a view: true on entering, false on leaving. It
// reports also while the application is not active (the normal case for the Dock's panels, which
// never activate it), and it never takes a click, a drag or a scroll: the view keeps working as usual.
// It keeps no hover state of its own and does not filter repeats.
class HoverTracker final : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void(bool isInside)>;

    // Starts watching `view` (the visible part of it, also inside scrolling content). The tracker
    // belongs to the view and ends with it.
    HoverTracker(QWidget* view, Action action);

    // Sends the next reports to `action` only, as when the owner was drawn anew.
    void setAction(Action action) { m_action = std::move(action); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Action m_action;
};

} // namespace pelvane
