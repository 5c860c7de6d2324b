#pragma once

#include "platform/LocationProvider.h"

namespace pelvane {

// A location provider for tests: its status is set by the test, requests are counted, and the test
// answers them with the signals.
class FakeLocationProvider final : public LocationProvider {
public:
    Status status() const override { return currentStatus; }
    void requestPermission() override { ++permissionRequests; }
    void requestLocation() override
    {
        if (!active)
            ++locationRequests;
        active = true;
    }
    void cancel() override
    {
        if (active)
            ++cancels;
        active = false;
    }

    // Changes the status and says so.
    void decide(Status status)
    {
        currentStatus = status;
        emit statusChanged();
    }
    void answer(const QList<Location>& locations)
    {
        if (!locations.isEmpty())
            active = false;
        emit located(locations);
    }
    void fail(Failure failure)
    {
        active = false;
        emit failed(failure);
    }

    Status currentStatus = Status::authorized;
    bool active = false;
    int permissionRequests = 0;
    int locationRequests = 0;
    int cancels = 0;
};

} // namespace pelvane
