#pragma once

#include <QPointF>
#include <Qt>
#include <optional>

namespace pelvane {

// The mouse pointer, wherever it is and whichever application it is over.
class Pointer {
public:
    virtual ~Pointer() = default;

    // Where the pointer is, in screen coordinates (origin at the bottom-left of the primary screen,
    // y upward, points); none when it cannot be read.
    virtual std::optional<QPointF> position() const = 0;
    // The mouse buttons held down now, in whatever window they were pressed.
    virtual Qt::MouseButtons pressedButtons() const = 0;
};

} // namespace pelvane
