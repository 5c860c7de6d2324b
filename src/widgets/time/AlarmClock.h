#pragma once

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QUuid>

namespace pelvane {

// The one alarm clock of the application. What others watch of it is the list of alarms ringing now
// (alarm id to the time it began ringing), empty exactly while no alarm rings: the Dock stays shown
// while it is not empty, and comes out when an alarm starts ringing. Main thread only.
class AlarmClock final : public QObject {
    Q_OBJECT
public:
    using Ringing = QMap<QUuid, QDateTime>;

    using QObject::QObject;

    const Ringing& ringing() const { return m_ringing; }
    // Announced only when the list changes.
    void setRinging(Ringing ringing);

signals:
    void ringingChanged();

private:
    Ringing m_ringing;
};

} // namespace pelvane
