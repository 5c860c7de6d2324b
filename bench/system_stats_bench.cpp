// What the statistics sampler costs on this machine's real /proc and /sys: `samplePass` is one pass
// of the 2 s loop (processor, memory, network), `samplePassWithDetails` the same while the system
// popout asks for per-core loads, load average, pressure, swap and the thermal state. Each pass runs
// on the previous pass's samples, as in the loop.

#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/linux/LinuxSystemProbe.h"
#include "widgets/system/SystemStatsService.h"

#include <benchmark/benchmark.h>

using namespace pelvane;

namespace {

// Keeps the loop's next pass for the benchmark to run at once.
class StepScheduler final : public Scheduler {
public:
    ScheduledTask after(Duration, std::function<void()> action) override { return keep(std::move(action)); }
    ScheduledTask every(Duration, std::function<void()> action) override { return keep(std::move(action)); }
    ScheduledTask atMonotonic(std::chrono::nanoseconds, std::function<void()> action) override
    {
        return keep(std::move(action));
    }

    void runNext()
    {
        auto action = std::move(m_next);
        if (m_state && m_state->active) {
            m_state->active = false;
            action();
        }
    }

private:
    ScheduledTask keep(std::function<void()> action)
    {
        m_next = std::move(action);
        m_state = std::make_shared<ScheduledTask::State>();
        return ScheduledTask(m_state);
    }

    std::function<void()> m_next;
    std::shared_ptr<ScheduledTask::State> m_state;
};

void runPasses(benchmark::State& state, bool details)
{
    SystemClock clock;
    StepScheduler scheduler;
    LinuxSystemProbe probe;
    SystemStatsService service(clock, scheduler, probe, {});
    if (details)
        service.acquireDetails();
    service.acquire();
    scheduler.runNext(); // the 0.3 s detail step, or the first pass
    scheduler.runNext();
    for (auto _ : state)
        scheduler.runNext();
    benchmark::DoNotOptimize(service.cpuLoad());
}

void samplePass(benchmark::State& state)
{
    runPasses(state, false);
}
void samplePassWithDetails(benchmark::State& state)
{
    runPasses(state, true);
}

} // namespace

BENCHMARK(samplePass);
BENCHMARK(samplePassWithDetails);
