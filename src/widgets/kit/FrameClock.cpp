#include "widgets/kit/FrameClock.h"

#include <QTimer>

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

} // namespace

FrameClock::FrameClock(std::unique_ptr<Ticker> ticker, Now now)
    : m_ticker(ticker ? std::move(ticker) : std::make_unique<TimerTicker>())
    , m_now(now ? std::move(now) : Now(steadyNow))
{
    install();
}

FrameClock::~FrameClock()
{
    m_ticker->stop();
    uninstall();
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
    m_ticker->start(frameInterval, [this] { advance(); });
}

void FrameClock::stop()
{
    m_ticker->stop();
    QAnimationDriver::stop();
}

} // namespace pelvane
