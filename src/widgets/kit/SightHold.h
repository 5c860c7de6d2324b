#pragma once

#include "widgets/kit/VisibilityWatch.h"

#include <functional>

class QWidget;

namespace pelvane {

// Holds something while a view is in sight: a member of the view that calls `take` when the view is
// shown and the Dock's window is not concealed, and `give` exactly once when it is hidden, its window
// is concealed, or the view goes away still holding it. The services' client counts rest on it.
class SightHold {
public:
    // The view must outlive the hold (a member of the view does).
    SightHold(QWidget& view, std::function<void()> take, std::function<void()> give);
    ~SightHold();
    SightHold(const SightHold&) = delete;
    SightHold& operator=(const SightHold&) = delete;

    bool isHeld() const { return m_held; }

private:
    void hold(bool held);

    std::function<void()> m_take;
    std::function<void()> m_give;
    bool m_held = false;
    VisibilityWatch m_sight;
};

} // namespace pelvane
