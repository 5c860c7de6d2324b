#pragma once

#include <QAnimationDriver>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace pelvane {

// The one clock that moves what is on the screen: every motion of the program, in the Dock's window
// and in its popouts alike (springs, rolls, rings, bars, waves, pulses, fades, the Dock's reveal),
// advances on its frames, at most 60 a second, from one timer that runs only while a motion asks for
// a frame. Motions asking in the same frame are served in one tick, so N tiles in motion cost one
// wake-up per frame and their repaints reach each window as one. Qt's animations ask for every
// frame while they run; a `Request` asks for one frame at a time, at the moment its motion next
// changes what is drawn, and a motion that has settled or cannot be seen asks for none. Installed
// once, before the first window shows; it leaves when destroyed.
class FrameClock final : public QAnimationDriver {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds frameInterval {17};

    // What ticks the frames: a precise timer in the program, a double in tests. `start` runs
    // `onTick` every `interval` until stopped or started again.
    class Ticker {
    public:
        virtual ~Ticker() = default;
        virtual void start(std::chrono::milliseconds interval, std::function<void()> onTick) = 0;
        virtual void stop() = 0;
    };
    // A steady time, in milliseconds.
    using Now = std::function<std::chrono::milliseconds()>;

    // A motion's wish for its next frame. Dropping it withdraws the wish.
    class Request {
    public:
        explicit Request(std::function<void()> onFrame);
        ~Request();
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;

        // Asks for one frame at `due` on the clock's time (FrameClock::now()): the first tick at
        // or after it, or an earlier one that falls within half a frame of it. A later ask replaces
        // the earlier.
        void ask(std::chrono::milliseconds due);
        void withdraw();
        bool isAsking() const { return m_clock != nullptr; }

    private:
        friend class FrameClock;
        std::function<void()> m_onFrame;
        std::chrono::milliseconds m_due {0};
        FrameClock* m_clock = nullptr;
    };

    // Without a ticker a precise timer ticks; without a time the steady clock tells it.
    explicit FrameClock(std::unique_ptr<Ticker> ticker = {}, Now now = {});
    ~FrameClock() override;

    // The clock motions ask: the last one made that still lives, or, when the program made none (a
    // test of a view), one of its own that serves requests only.
    static FrameClock& shared();
    std::chrono::milliseconds now() const { return m_now(); }

    qint64 elapsed() const override;

protected:
    void start() override;
    void stop() override;

private:
    enum class Installed { yes, no };
    FrameClock(std::unique_ptr<Ticker> ticker, Now now, Installed installed);
    void add(Request& request);
    void remove(Request& request);
    // Runs the timer for the next frame anybody asked for, or stops it.
    void arm();
    void tick();

    std::unique_ptr<Ticker> m_ticker;
    Now m_now;
    Installed m_installed;
    FrameClock* m_previous = nullptr;
    std::chrono::milliseconds m_startedAt {0};
    bool m_animating = false; // Qt's animations run
    std::vector<Request*> m_requests;
    bool m_ticking = false;
    std::chrono::milliseconds m_armedInterval {0};
    std::chrono::milliseconds m_lastTick {-frameInterval};
};

} // namespace pelvane
