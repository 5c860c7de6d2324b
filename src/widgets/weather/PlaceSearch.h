#pragma once

#include "core/weather/GeocodingPlace.h"
#include "platform/ScheduledTask.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>

namespace pelvane {

class Scheduler;
class WeatherService;

// A city search as the user types: a request once the text has rested for 0.3 s, answers of an
// older text dropped, the results of the last answer kept. Main thread only.
class PlaceSearch final : public QObject {
    Q_OBJECT
public:
    enum class Status { idle, searching, empty, failed };
    static constexpr std::chrono::milliseconds debounce {300};

    PlaceSearch(WeatherService* service, Scheduler& scheduler, QObject* parent = nullptr);

    // The text typed. Text that is blank once trimmed clears the results and asks nothing.
    void setQuery(const QString& query);
    const QString& query() const { return m_query; }
    // Forgets the text and the results; answers still on their way are dropped.
    void clear();

    const QList<GeocodingPlace>& results() const { return m_results; }
    Status status() const { return m_status; }
    // Requests sent and not answered yet, dropped ones included: a spinner shows while any is out.
    int requestsInFlight() const { return m_inFlight; }

signals:
    // The results, the status or the count of requests changed.
    void changed();

private:
    void search(quint64 generation, const QString& text);

    QPointer<WeatherService> m_service;
    Scheduler& m_scheduler;
    QString m_query;
    QList<GeocodingPlace> m_results;
    Status m_status = Status::idle;
    int m_inFlight = 0;
    quint64 m_generation = 0;
    ScheduledTask m_pending;
};

} // namespace pelvane
