#include "app/AppDelegate.h"
#include "app/AppServices.h"
#include "app/DisplayCheck.h"
#include "app/SingleInstanceLock.h"
#include "app/TerminationSignals.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

using namespace pelvane;

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString platform = DisplayCheck::platformName(arguments);
    if (const auto problem = DisplayCheck::problem(platform, qEnvironmentVariable("DISPLAY"))) {
        std::fprintf(stderr, "%s\n", qPrintable(*problem));
        return 1;
    }
    // The Dock is an X11 program, also in a Wayland session (through XWayland).
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());

    // One Dock per user: a second start leaves the running one alone.
    SingleInstanceLock lock;
    if (!lock.tryLock()) {
        std::fprintf(stderr, "pelvane: Pelvane is already running\n");
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pelvane"));
    // An accessory program: no task-bar entry of its own (its panels ask for none), and it runs on
    // with no window open.
    QApplication::setQuitOnLastWindowClosed(false);

    // Ending by a signal takes the way of quitting, which writes the layout. It leaves the event loop
    // at once: closing the windows first, as quit() does, costs time and changes nothing at the end.
    TerminationSignals terminationSignals;
    QObject::connect(
        &terminationSignals, &TerminationSignals::received, &app, [] { QCoreApplication::exit(0); });

    // The services outlive the delegate, and all of them go before the application object.
    AppServices services;
    AppDelegate delegate(services.parts());
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
    QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
    const int status = QApplication::exec();
    delegate.skipTeardown();
    return status;
}
