#pragma once

#include <QUrl>

namespace pelvane {

// Sending files and links to a nearby device, and the window that picks the receiver.
class AirDropService {
public:
    virtual ~AirDropService() = default;

    // Whether this computer can send at all.
    virtual bool isAvailable() const = 0;
    // Hands one file or link over to be sent; what happens next is the service's.
    virtual void send(const QUrl& url) = 0;
    // Opens the service's own window; nothing where there is none.
    virtual void openWindow() = 0;

    // The application's service; the platform's own until a test or the application installs
    // another.
    static AirDropService& shared();
    // Installs `service` as the shared one (none restores the platform's); the caller keeps it alive.
    static void install(AirDropService* service);
};

} // namespace pelvane
