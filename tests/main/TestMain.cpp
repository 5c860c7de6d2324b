#include "support/QtWarnings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#if defined(PELVANE_TEST_APP_WIDGETS)
#include <QApplication>
using TestApplication = QApplication;
#elif defined(PELVANE_TEST_APP_GUI)
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
using TestApplication = QCoreApplication;
#endif

// LeakSanitizer leaves out, by name, what the libraries we call keep until the process ends; options
// in LSAN_OPTIONS come after this one.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" PELVANE_LSAN_SUPPRESSIONS;
}

// The sanitizer runtime of GCC 12 guesses where a library's thread-local block starts by reading
// what lies before it; a block that happens to start 16 bytes into a page (as often as the heap lays
// them out so) gives it a made-up range, and the leak check at exit then crashes reading it. Left
// uncounted, those blocks are still found as the heap memory they are. ASAN_OPTIONS come after these.
extern "C" const char* __asan_default_options()
{
#if defined(PELVANE_TEST_WHOLE_STACKS)
    // GLib, Evolution Data Server and libdbus are built without frame pointers: only the slower
    // unwinder follows an allocation's stack through them to the library function a suppression names.
    return "intercept_tls_get_addr=0:fast_unwind_on_malloc=0";
#else
    return "intercept_tls_get_addr=0";
#endif
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // A warning from Qt or from the program fails the test that printed it.
    pelvane::QtWarnings::install();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Text is measured in DejaVu Sans whatever sans-serif font the machine prefers, unless the run
    // names a font configuration of its own (the text tables run again under the fonts desktops use).
    if (qEnvironmentVariableIsEmpty("FONTCONFIG_FILE"))
        qputenv("FONTCONFIG_FILE", PELVANE_FIXTURES "/fonts/dejavu-sans.conf");
    // Standard locations point into a test folder, so no test touches the user's files.
    QStandardPaths::setTestModeEnabled(true);
    // A session's runtime folder where the test command runs outside one (a CI machine, a container),
    // as every desktop session has: Qt would warn and use one in /tmp.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace(QDir::tempPath() + QStringLiteral("/pelvane-test-runtime-XXXXXX"));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    int result = 0;
    {
        TestApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return pelvane::QtWarnings::failedOutsideTests() ? 1 : result;
}
