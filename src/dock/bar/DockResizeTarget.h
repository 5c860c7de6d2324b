#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace pelvane {

// What the resize grips need from the Dock model: the icon size shown now (the derived size, which
// may be below the preferred one when the bar was shrunk to fit) and the call that applies a newly
// dragged size (the model rounds and limits it, saves and re-derives the bar).
struct DockResizeTarget {
    // The model; the grip ignores the pointer once it is gone, and never keeps it alive.
    QPointer<QObject> model;
    std::function<qreal()> visibleIconSize;
    std::function<void(qreal)> setVisibleIconSize;

    bool isAvailable() const { return model && visibleIconSize && setVisibleIconSize; }
};

} // namespace pelvane
