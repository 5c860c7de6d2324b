// The time from a reload to the published lists, against a real Evolution Data Server with a
// generated calendar of 8,000 events (one in fifty daily) over the two months around today and a
// task list of 1,000 open tasks. Run it on a private data server:
//   scripts/with-eds - build/test/bench/bench_event_store
// It writes the calendars into the private home before the data server first starts.

#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/linux/EdsEventStore.h"
#include "widgets/calendar/EventStoreService.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <benchmark/benchmark.h>

#include <cstdio>

using namespace pelvane;

namespace {

// With 8,000 events over 60 days one starts every 648 seconds, so events of half an hour overlap
// about three deep. Changing this count changes the spacing, not the span.
constexpr int eventCount = 8000;
constexpr int taskCount = 1000;

// Makes the missing parent folders first, since opening a file doesn't create them. An existing
// file is truncated, so a second run replaces the earlier data; a short write ends the program.
void write(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
        qFatal("cannot write %s", qPrintable(path));
}

// The Z is literal text in the format, so the time must be converted to UTC first; otherwise a
// local time would be labelled as UTC.
QByteArray stamp(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

void generate(const QString& home)
{
    const QByteArray source
        = "[Data Source]\nDisplayName=%1\nEnabled=true\nParent=local-stub\n\n[%2]\nBackendName=local\n";
    // The base names bench-cal and bench-tasks are also the folder names the .ics files go into
    // below, so each pair must be renamed together.
    write(home + QStringLiteral("/.config/evolution/sources/bench-cal.source"),
        QByteArray(source).replace("%1", "Bench").replace("%2", "Calendar"));
    write(home + QStringLiteral("/.config/evolution/sources/bench-tasks.source"),
        QByteArray(source).replace("%1", "Bench").replace("%2", "Task List"));

    const QDateTime first = QDate::currentDate().addDays(-30).startOfDay().toUTC();
    QByteArray calendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Pelvane//Bench//EN\r\n";
    for (int i = 0; i < eventCount; ++i) {
        // Multiplied before dividing, and in 64 bits: the product for the last event is about 41
        // billion, too large for an int. Event 7999 starts 5,183,352 seconds in, just under 60
        // days.
        const QDateTime start = first.addSecs(qint64(i) * 60 * 60 * 24 * 60 / eventCount);
        // Events 0, 50, 100 and so on, 160 in all, carry a daily rule with no end date or count.
        calendar += "BEGIN:VEVENT\r\nUID:event-" + QByteArray::number(i) + "\r\nDTSTAMP:" + stamp(first)
            + "\r\nDTSTART:" + stamp(start) + "\r\nDTEND:" + stamp(start.addSecs(1800)) + "\r\nSUMMARY:Event "
            + QByteArray::number(i) + "\r\nLOCATION:https://zoom.us/j/" + QByteArray::number(i) + "\r\n"
            + (i % 50 == 0 ? "RRULE:FREQ=DAILY\r\n" : "") + "END:VEVENT\r\n";
    }
    calendar += "END:VCALENDAR\r\n";
    write(home + QStringLiteral("/.local/share/evolution/calendar/bench-cal/calendar.ics"), calendar);

    QByteArray tasks = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Pelvane//Bench//EN\r\n";
    // Every third task is due, from 30 days ago up to 9 days ahead (i % 40 runs from 0 to 39); the
    // others have no due date.
    for (int i = 0; i < taskCount; ++i)
        tasks += "BEGIN:VTODO\r\nUID:task-" + QByteArray::number(i) + "\r\nDTSTAMP:" + stamp(first)
            + "\r\nCREATED:" + stamp(first.addSecs(i)) + "\r\n"
            + (i % 3 == 0 ? "DUE:" + stamp(first.addDays(i % 40)) + "\r\n" : "") + "SUMMARY:Task "
            + QByteArray::number(i) + "\r\nEND:VTODO\r\n";
    tasks += "END:VCALENDAR\r\n";
    write(home + QStringLiteral("/.local/share/evolution/tasks/bench-tasks/tasks.ics"), tasks);
}

// Benchmark functions receive only their state, so main passes the service here. It points to a
// local of main and must be set before the benchmarks run.
EventStoreService* service = nullptr;

// Starts a reload, then runs an event loop until the matching change signal quits it. quit() only
// ends a loop that is already running, so the signal has to arrive after exec() begins.
void reloadUntilPublished(benchmark::State& state, EntityType type)
{
    for (auto _ : state) {
        QEventLoop loop;
        const auto signal = type == EntityType::event ? &EventStoreService::eventsChanged
                                                      : &EventStoreService::remindersChanged;
        const auto connection = QObject::connect(service, signal, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        service->reload(type);
        loop.exec();
        // Manual time is given in seconds: 2,500,000 ns becomes 0.0025.
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        QObject::disconnect(connection);
    }
    state.counters["items"]
        = double(type == EntityType::event ? service->events().size() : service->reminders().size());
}

void reloadEvents(benchmark::State& state)
{
    reloadUntilPublished(state, EntityType::event);
}
void reloadReminders(benchmark::State& state)
{
    reloadUntilPublished(state, EntityType::reminder);
}

// One reload per repetition makes the reported median and deviation describe single reloads.
BENCHMARK(reloadEvents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(21);
BENCHMARK(reloadReminders)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(21);

} // namespace

int main(int argc, char** argv)
{
    const QString home = qEnvironmentVariable("PELVANE_EDS_HOME");
    if (home.isEmpty()) {
        std::fprintf(stderr, "run it under scripts/with-eds: scripts/with-eds - %s\n", argv[0]);
        return 2;
    }
    generate(home);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SystemClock clock;
    TimerScheduler scheduler;
    EdsEventStore store;
    // Declared after the clock, scheduler and store it is built on, so it is destroyed before
    // them.
    EventStoreService events(clock, scheduler, store);
    service = &events;
    events.activate(EntityType::event);
    events.activate(EntityType::reminder);
    QElapsedTimer waited;
    waited.start();
    // Waits until both lists are filled, or two minutes have passed, so the first load stays out
    // of the measured reloads.
    while ((events.events().isEmpty() || events.reminders().isEmpty()) && waited.elapsed() < 120'000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    if (events.events().isEmpty() || events.reminders().isEmpty()) {
        std::fprintf(stderr, "the data server did not load the generated calendars\n");
        return 1;
    }
    // QApplication has already taken its own options out of argv, and this call removes the
    // benchmark flags; whatever remains is reported as unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
