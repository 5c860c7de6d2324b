/*
 * Turns typed text into delayed calls to the weather service and keeps the answer to the newest
 * text. Each change of text raises a generation number, which the delayed call and its answer both
 * carry; an answer with an older number changes only the count of requests out.
 */
#include "widgets/weather/PlaceSearch.h"

#include "platform/Scheduler.h"
#include "widgets/weather/WeatherService.h"

namespace pelvane {

PlaceSearch::PlaceSearch(WeatherService* service, Scheduler& scheduler, QObject* parent)
    : QObject(parent)
    , m_service(service)
    , m_scheduler(scheduler)
{ }

void PlaceSearch::setQuery(const QString& query)
{
    m_query = query;
    const quint64 generation = ++m_generation;
    // Typing "Be" and then "Ber" within 300 ms sends one request, for "Ber".
    m_pending.cancel();
    const QString text = query.trimmed();
    if (text.isEmpty()) {
        m_results.clear();
        m_status = Status::idle;
        emit changed();
        return;
    }
    m_pending = m_scheduler.after(debounce, [this, generation, text] { search(generation, text); });
}

void PlaceSearch::clear()
{
    setQuery(QString());
}

void PlaceSearch::search(quint64 generation, const QString& text)
{
    if (!m_service)
        return;
    m_status = Status::searching;
    ++m_inFlight;
    emit changed();
    m_service->search(text, this, [this, generation](WeatherService::Places places) {
        // Counted down before the generation is compared, so a dropped answer ends its part of the
        // spinner too.
        --m_inFlight;
        if (generation == m_generation) {
            if (places) {
                m_results = std::move(*places);
                m_status = m_results.isEmpty() ? Status::empty : Status::idle;
            } else {
                m_results.clear();
                m_status = Status::failed;
            }
        }
        emit changed();
    });
}

} // namespace pelvane
