#include "widgets/kit/FrameClock.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>

namespace pelvane {

namespace {

class TimerTicker final : public FrameClock::Ticker {
public:
    TimerTicker() { m_timer.setTimerType(Qt::PreciseTimer); }

    void start(std::chrono::milliseconds interval, std::function<void()> onTick) override
    {
        QObject::disconnect(m_tick);
        m_tick = QObject::connect(&m_timer, &QTimer::timeout, std::move(onTick));
        m_timer.start(interval);
    }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
    QMetaObject::Connection m_tick;
};

std::chrono::milliseconds steadyNow()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// The clock motions ask, the last made of those alive.
FrameClock* current = nullptr;

} // namespace

FrameClock::Request::Request(std::function<void()> onFrame)
    : m_onFrame(std::move(onFrame))
{ }

FrameClock::Request::~Request()
{
    withdraw();
}

void FrameClock::Request::ask(std::chrono::milliseconds due)
{
    FrameClock& clock = FrameClock::shared();
    if (m_clock && m_clock != &clock)
        withdraw();
    m_due = due;
    if (!m_clock)
        clock.add(*this);
    clock.arm();
}

void FrameClock::Request::withdraw()
{
    if (FrameClock* clock = m_clock) {
        clock->remove(*this);
        clock->arm();
    }
}

FrameClock::FrameClock(std::unique_ptr<Ticker> ticker, Now now)
    : FrameClock(std::move(ticker), std::move(now), Installed::yes)
{ }

FrameClock::FrameClock(std::unique_ptr<Ticker> ticker, Now now, Installed installed)
    : m_ticker(ticker ? std::move(ticker) : std::make_unique<TimerTicker>())
    , m_now(now ? std::move(now) : Now(steadyNow))
    , m_installed(installed)
    , m_previous(current)
{
    current = this;
    if (m_installed == Installed::yes)
        install();
}

FrameClock::~FrameClock()
{
    m_ticker->stop();
    if (current == this) {
        current = m_previous;
    } else {
        for (FrameClock* clock = current; clock; clock = clock->m_previous) {
            if (clock->m_previous == this) {
                clock->m_previous = m_previous;
                break;
            }
        }
    }
    // Motions still asking are served by the clock before, or end their wish.
    const std::vector<Request*> requests = std::move(m_requests);
    for (Request* request : requests) {
        request->m_clock = nullptr;
        if (current) {
            current->add(*request);
            current->arm();
        }
    }
    if (m_installed == Installed::yes)
        uninstall();
}

FrameClock& FrameClock::shared()
{
    if (!current) {
        // Without a clock of the program's there are no Qt animations to drive: this one serves
        // requests only, and goes with the application.
        auto* clock = new FrameClock({}, {}, Installed::no);
        if (auto* application = QCoreApplication::instance())
            clock->setParent(application);
    }
    return *current;
}

qint64 FrameClock::elapsed() const
{
    return (m_now() - m_startedAt).count();
}

void FrameClock::start()
{
    // Qt starts the clock when the first animation runs and stops it when the last one ends.
    m_startedAt = m_now();
    QAnimationDriver::start();
    m_animating = true;
    arm();
}

void FrameClock::stop()
{
    m_animating = false;
    QAnimationDriver::stop();
    arm();
}

void FrameClock::add(Request& request)
{
    request.m_clock = this;
    m_requests.push_back(&request);
}

void FrameClock::remove(Request& request)
{
    request.m_clock = nullptr;
    std::erase(m_requests, &request);
}

void FrameClock::arm()
{
    std::chrono::milliseconds interval = frameInterval;
    if (!m_animating) {
        if (m_requests.empty()) {
            if (m_ticking)
                m_ticker->stop();
            m_ticking = false;
            return;
        }
        // The first frame asked for, and never sooner than a frame after the last tick.
        std::chrono::milliseconds due = m_lastTick + frameInterval;
        const auto first = std::ranges::min_element(m_requests, {}, &Request::m_due);
        due = std::max(due, (*first)->m_due);
        interval = std::max(std::chrono::milliseconds(0), due - m_now());
    }
    if (m_ticking && interval == m_armedInterval)
        return;
    m_ticking = true;
    m_armedInterval = interval;
    m_ticker->start(interval, [this] { tick(); });
}

void FrameClock::tick()
{
    const std::chrono::milliseconds now = m_now();
    m_lastTick = now;
    if (m_animating)
        advance();
    // Every wish due by half a frame from now is served in this tick, so motions fall into step.
    const std::chrono::milliseconds limit = now + frameInterval / 2;
    std::vector<Request*> due;
    for (Request* request : m_requests) {
        if (request->m_due <= limit)
            due.push_back(request);
    }
    for (Request* request : due) {
        // A frame served before in this tick may have withdrawn a later wish (its view was deleted)
        // or moved it.
        if (std::ranges::find(m_requests, request) == m_requests.end() || request->m_due > limit)
            continue;
        remove(*request);
        request->m_onFrame();
    }
    arm();
}

} // namespace pelvane
