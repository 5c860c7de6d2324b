#pragma once

#include <QAnimationDriver>

#include <chrono>
#include <functional>
#include <memory>

namespace pelvane {

// The one clock that moves what is on the screen: every animation of the program (springs, rolls,
// fades, the Dock's reveal) advances on its frames, at most 60 a second, from one timer that runs only
// while an animation does. Installed once, before the first window shows; it leaves when destroyed.
class FrameClock final : public QAnimationDriver {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds frameInterval {17};

    // What ticks the frames: a precise timer in the program, a double in tests.
    class Ticker {
    public:
        virtual ~Ticker() = default;
        virtual void start(std::chrono::milliseconds interval, std::function<void()> onTick) = 0;
        virtual void stop() = 0;
    };
    // A steady time, in milliseconds.
    using Now = std::function<std::chrono::milliseconds()>;

    // Without a ticker a precise timer ticks; without a time the steady clock tells it.
    explicit FrameClock(std::unique_ptr<Ticker> ticker = {}, Now now = {});
    ~FrameClock() override;

    qint64 elapsed() const override;

protected:
    void start() override;
    void stop() override;

private:
    std::unique_ptr<Ticker> m_ticker;
    Now m_now;
    std::chrono::milliseconds m_startedAt {0};
};

} // namespace pelvane
