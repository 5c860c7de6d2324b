#include "app/AppDelegate.h"
#include "app/AppServices.h"
#include "app/ApplicationIcon.h"
#include "app/CommandLine.h"
#include "app/DisplayCheck.h"
#include "app/LeftoverFiles.h"
#include "app/PaintProbe.h"
#include "app/SingleInstanceLock.h"
#include "app/TerminationSignals.h"
#include "app/URLForwarder.h"
#include "app/URLServer.h"
#include "core/AppPaths.h"
#include "platform/Scheduler.h"
#include "platform/SystemLog.h"
#include "widgets/ai/ClaudeStatusLine.h"
#include "widgets/kit/AccessibleComboList.h"
#include "widgets/kit/FrameClock.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

using namespace pelvane;

namespace {

int handToRunningDock(int argc, char** argv, const QStringList& links, const SingleInstanceLock& lock)
{
    const QByteArray message = URLForwarder::message(links);
    if (message.isEmpty()) {
        std::fprintf(stderr, "pelvane: Pelvane is already running\n");
        return 0;
    }
    // The running Dock could not listen there either: nothing to wait for.
    const QString path = URLServer::defaultPath();
    const auto cannotTake = [&path](const QString& why) {
        std::fprintf(stderr, "pelvane: the running Pelvane cannot take links at %s: %s\n", qPrintable(path),
            qPrintable(why));
        return 1;
    };
    if (const auto problem = URLServer::unusablePath(path))
        return cannotTake(*problem);
    if (const auto failure = URLServer::failure(path))
        return cannotTake(*failure);
    const QCoreApplication app(argc, argv);
    // A Dock still starting may yet find that it cannot listen.
    std::optional<QString> failure;
    const auto outcome = URLForwarder::forward(path, message, URLForwarder::timeout, [&] {
        failure = URLServer::failure(path);
        return !failure && lock.holderRuns();
    });
    switch (outcome.kind) {
    case URLForwarder::Outcome::Kind::taken:
        return 0;
    case URLForwarder::Outcome::Kind::refused:
        std::fprintf(
            stderr, "pelvane: the running Pelvane refused the links: %s\n", qPrintable(outcome.reason));
        return 1;
    case URLForwarder::Outcome::Kind::unanswered:
        break;
    }
    if (failure)
        return cannotTake(*failure);
    // The message may wait in the socket of a Dock held up: it takes the links when it goes on.
    if (lock.holderRuns())
        std::fprintf(
            stderr, "pelvane: the running Pelvane has not answered yet; the links may still be taken\n");
    else
        std::fprintf(stderr, "pelvane: the running Pelvane ended before it answered\n");
    return 1;
}

// The ending signals are caught before anything of the program runs, the libraries' and our own
// constructors included (in a build with the sanitizers they take seconds). Until the Dock takes links
// and launches there is nothing a quit would write, and a step may wait without end (a display server
// that takes the connection and never answers): a signal then ends the process at once. From there on,
// it waits until the event loop runs and ends it the usual way.
void catchEndingSignals()
{
    TerminationSignals::install();
    TerminationSignals::setEndsAtOnce(true);
}
[[gnu::used, gnu::section(".preinit_array")]] void (*const catchEndingSignalsFirst)() = catchEndingSignals;

// Set while the event loop runs: the X11 platform ends the process with exit() from inside it when its
// connection to the server breaks.
bool eventLoopRuns = false;
xcb_connection_t* displayConnection = nullptr;

void sayWhenTheDisplayWent()
{
    // Only reads the connection's state; nothing is sent to a server that is gone.
    if (eventLoopRuns && displayConnection && xcb_connection_has_error(displayConnection))
        SystemLog::shared().write(QStringLiteral("pelvane: the connection to the display was lost"));
}

} // namespace

int main(int argc, char** argv)
{
    // Already done before main where the system runs the hook above; this covers the rest.
    catchEndingSignals();

    // Claude Code's status-line script hands us its input to keep the plan limits: no display, no
    // lock, no log, no application object; just the one file.
    if (argc == 3 && qstrcmp(argv[1], ClaudeStatusLine::storeOption) == 0) {
        TerminationSignals::uninstall();
        QFile input;
        if (!input.open(stdin, QIODevice::ReadOnly))
            return 1;
        return ClaudeStatusLine::storeLimits(input, QFile::decodeName(argv[2]));
    }

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // Asked for its usage or version, or given an option it does not know, it answers and ends
    // without starting a Dock or handing anything to a running one.
    switch (const CommandLine line = CommandLine::parse(arguments); line.action) {
    case CommandLine::Action::help:
        std::fputs(qPrintable(CommandLine::usage()), stdout);
        return 0;
    case CommandLine::Action::version:
        std::fputs(qPrintable(CommandLine::versionLine()), stdout);
        return 0;
    case CommandLine::Action::unknownOption:
        std::fprintf(stderr, "pelvane: unknown option %s (pelvane --help lists the options)\n",
            qPrintable(line.unknownOption));
        return 2;
    case CommandLine::Action::run:
        break;
    }

    // The folders are where the base-directory rules put them, and their paths are ones the
    // program's file names can be made from; otherwise it says so rather than write somewhere else.
    ignoreRelativeBaseDirectories();
    if (const auto problem = unrepresentableFolder()) {
        std::fprintf(stderr, "pelvane: %s\n", problem->toUtf8().constData());
        return 1;
    }

    // One Dock per user: a second start hands its links to the running one and leaves it alone,
    // with or without a display.
    SingleInstanceLock lock;
    switch (lock.tryLock()) {
    case SingleInstanceLock::Attempt::taken:
        break;
    case SingleInstanceLock::Attempt::heldByAnother:
        TerminationSignals::uninstall();
        return handToRunningDock(argc, argv, arguments.mid(1), lock);
    case SingleInstanceLock::Attempt::cannotBeMade:
        // Without the lock nothing keeps a second Dock from starting beside this one and writing over
        // its layout: no Dock is started.
        std::fprintf(stderr,
            "pelvane: the lock that keeps Pelvane to one Dock cannot be made, so none is started: %s\n",
            qPrintable(lock.whyNotMade()));
        return 1;
    }
    // What a Dock before this one said of its socket is no longer true.
    URLServer::forgetFailure();
    // No other Dock writes now: what an interrupted save left is nobody's.
    LeftoverFiles::remove();

    const QString platform = DisplayCheck::platformName(arguments);
    auto displayProbe = DisplayCheck::probe(platform, qEnvironmentVariable("DISPLAY"));
    if (!displayProbe) {
        std::fprintf(stderr, "%s\n", qPrintable(displayProbe.error()));
        return 1;
    }
    // The Dock is an X11 program, also in a Wayland session (through XWayland).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());
    // Qt hands repainted pixels to the X server through shared memory and, before it paints the
    // same place again, waits for the server to answer that it took them: a round trip that wakes
    // the program twice for every second of a clock and every frame of an animation. The Dock's
    // repaints are a few small rectangles, cheaper sent along with the request than waited for.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");

    QApplication app(argc, argv);
    // Qt has its own connection now: the server keeps a client when the probe's goes.
    displayProbe->reset();
    QApplication::setApplicationName(QStringLiteral("pelvane"));
    // Before the first window, so that each carries the program's icon.
    ApplicationIcon::install();
    // An accessory program: no task-bar entry of its own (its panels ask for none), and it runs on
    // with no window open.
    QApplication::setQuitOnLastWindowClosed(false);
    // Screen readers see a combo box's list only while it is open.
    Accessibility::installComboLists();
    // Every animation moves on one clock, at most 60 frames a second and only while one runs.
    FrameClock frames;
    // Only when a cost script asks for it.
    const auto paintProbe = PaintProbe::fromEnvironment();

    // Ending by a signal takes the way of quitting, which writes the layout. It leaves the event loop
    // at once: closing the windows first, as quit() does, costs time and changes nothing at the end.
    // A signal that comes during the launch waits for the launch to finish, so that what is written
    // is the layout the Dock has read, never nothing.
    bool launched = false;
    bool endAfterLaunch = false;
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::received, &app, [&] {
        if (launched)
            QCoreApplication::exit(0);
        else
            endAfterLaunch = true;
    });

    // The services outlive the delegate, and all of them go before the application object.
    AppServices services;
    AppDelegate delegate(services.parts());
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
    QTimer::singleShot(0, &delegate, [&] {
        delegate.applicationDidFinishLaunching();
        launched = true;
        if (endAfterLaunch)
            QCoreApplication::exit(0);
    });

    // From here on a link handed over is answered, and followed once the launch is done: an ending
    // signal waits for the launch, as the links do.
    TerminationSignals::setEndsAtOnce(false);
    // Links given to this start, and those later starts hand over, are followed once the launch is
    // done.
    delegate.openURLs(arguments.mid(1));
    TimerScheduler linkTimers;
    URLServer links(linkTimers);
    QObject::connect(&links, &URLServer::received, &delegate, &AppDelegate::openURLs);
    if (const auto listening = links.listen(); !listening)
        SystemLog::shared().write(QStringLiteral("pelvane: could not take links from later starts at ")
            + URLServer::defaultPath() + QStringLiteral(": ") + listening.error());

    // Said after the layout keeper has written what waited (its handler, registered at the launch,
    // runs first).
    if (const auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>())
        displayConnection = x11->connection();
    SystemLog::shared();
    std::atexit(sayWhenTheDisplayWent);

    eventLoopRuns = true;
    const int status = QApplication::exec();
    eventLoopRuns = false;
    delegate.skipTeardown();
    services.leaveToTheEnd();
    return status;
}
