#pragma once

#include "platform/AirDropService.h"

namespace pelvane {

// Linux desktops have no AirDrop and nothing that stands in for it: the service is absent, as on a
// Mac without it, so nothing is ever sent and no window opens.
class NoAirDrop final : public AirDropService {
public:
    bool isAvailable() const override { return false; }
    void send(const QUrl&) override { }
    void openWindow() override { }
};

} // namespace pelvane
