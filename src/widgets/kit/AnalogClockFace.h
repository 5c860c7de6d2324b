#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <QWidget>

namespace pelvane {

// A dial with twelve ticks, an hour and a minute hand (no second hand), showing an instant as read
// in a time zone, in a `size` × `size` square.
class AnalogClockFace : public QWidget {
    Q_OBJECT
public:
    // Hand angles in degrees, clockwise from 12 o'clock.
    struct HandAngles {
        double hour = 0;
        double minute = 0;
        friend bool operator==(const HandAngles&, const HandAngles&) = default;
    };

    AnalogClockFace(QDateTime date, qreal size, QTimeZone timeZone, QWidget* parent = nullptr);

    const QDateTime& date() const { return m_date; }
    void setDate(QDateTime date);
    qreal faceSize() const { return m_size; }
    void setFaceSize(qreal size);
    const QTimeZone& timeZone() const { return m_timeZone; }
    void setTimeZone(QTimeZone timeZone);

    // The hands for `date` read in `timeZone`: the hour hand moves half a degree a minute, the
    // minute hand steps once a minute. A date that cannot be read in the zone shows 0:00.
    static HandAngles handAngles(const QDateTime& date, const QTimeZone& timeZone);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QDateTime m_date;
    qreal m_size;
    QTimeZone m_timeZone;
};

} // namespace pelvane
