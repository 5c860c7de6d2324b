#include "widgets/weather/WeatherAttachment.h"

#include "widgets/weather/WeatherService.h"

#include <QHideEvent>
#include <QShowEvent>

namespace pelvane {

WeatherAttachment::WeatherAttachment(WeatherService* service, std::function<WeatherLocation()> location)
    : m_service(service)
    , m_location(std::move(location))
    , m_reread([this] { reattach(); })
{ }

WeatherAttachment::~WeatherAttachment()
{
    detach();
}

bool WeatherAttachment::shown(const QShowEvent& event)
{
    // The window going away and coming back is no new showing.
    if (event.spontaneous() || m_attached)
        return false;
    m_reread.cancel();
    attach();
    return true;
}

void WeatherAttachment::hidden(const QHideEvent& event)
{
    if (!event.spontaneous())
        detach();
}

void WeatherAttachment::placeMayHaveChanged()
{
    // A place comes as several writes; the registration follows the last of them.
    if (m_attached && *m_attached != m_location())
        m_reread.request();
}

void WeatherAttachment::reattach()
{
    if (!m_attached || *m_attached == m_location())
        return;
    detach();
    attach();
}

void WeatherAttachment::attach()
{
    if (m_attached || !m_service)
        return;
    m_attached = m_location();
    m_service->attach(*m_attached);
}

void WeatherAttachment::detach()
{
    if (!m_attached)
        return;
    if (m_service)
        m_service->detach(*m_attached);
    m_attached.reset();
}

} // namespace pelvane
