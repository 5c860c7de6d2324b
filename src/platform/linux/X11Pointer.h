#pragma once

#include "platform/Pointer.h"

namespace pelvane {

// The pointer as the X server reports it; none and no buttons without an X server.
class X11Pointer final : public Pointer {
public:
    std::optional<QPointF> position() const override;
    Qt::MouseButtons pressedButtons() const override;
};

} // namespace pelvane
