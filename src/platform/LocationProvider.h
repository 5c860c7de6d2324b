#pragma once

#include <QList>
#include <QMetaType>
#include <QObject>

namespace pelvane {

// Where the computer is: whether the program may ask, and one position at a time. Main thread only.
//
// A request is answered once, by `located` (positions, newest last; an empty list answers nothing
// and the request stays under way) or by `failed`, unless it is cancelled first.
class LocationProvider : public QObject {
    Q_OBJECT
public:
    enum class Status { notDetermined, denied, authorized };
    enum class Failure {
        denied, // the location service answered that the program may not have the position
        unavailable, // it could not be reached, failed, or found no position
    };
    Q_ENUM(Status)
    Q_ENUM(Failure)
    struct Location {
        double latitude = 0;
        double longitude = 0;

        friend bool operator==(const Location&, const Location&) = default;
    };

    using QObject::QObject;

    virtual Status status() const = 0;
    // Asks the user for permission; `statusChanged` follows once the status changes.
    virtual void requestPermission() = 0;
    // Starts one request for the position unless one is under way.
    virtual void requestLocation() = 0;
    // Ends the request under way, if any; nothing more is reported for it.
    virtual void cancel() = 0;

signals:
    void statusChanged();
    void located(const QList<pelvane::LocationProvider::Location>& locations);
    void failed(pelvane::LocationProvider::Failure failure);
};

} // namespace pelvane
