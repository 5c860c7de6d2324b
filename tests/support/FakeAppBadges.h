#pragma once

#include "platform/AppBadges.h"

namespace pelvane {

// Badges a test announces.
class FakeAppBadges final : public AppBadges {
public:
    QMap<QString, QString> current;
    mutable int reads = 0;

    QMap<QString, QString> badges() const override
    {
        ++reads;
        return current;
    }
    // Sets the badges and announces the change, as an application's announcement does.
    void announce(QMap<QString, QString> badges)
    {
        current = std::move(badges);
        emit badgesChanged();
    }
};

} // namespace pelvane
