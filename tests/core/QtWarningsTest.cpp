#include "support/QtWarnings.h"

#include "support/Patience.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

namespace pelvane {
namespace {

Q_LOGGING_CATEGORY(testCategory, "pelvane.test")

// A warning or critical message fails the test that printed it, whoever prints it, and the failure
// says what was printed.
TEST(QtWarnings, AWarningFailsTheTestThatPrintedIt)
{
    EXPECT_NONFATAL_FAILURE(qWarning("QPainter::begin: Paint device returned engine == 0"),
        "Qt warning: QPainter::begin: Paint device returned engine == 0");
    EXPECT_NONFATAL_FAILURE(qCritical("the store is gone"), "Qt critical: the store is gone");
    EXPECT_NONFATAL_FAILURE(
        qCWarning(testCategory, "no such place"), "Qt warning: pelvane.test: no such place");
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] {
        qWarning("QObject::killTimer: Timers cannot be stopped from another thread");
    }).join(),
        "Qt warning: QObject::killTimer: Timers cannot be stopped from another thread");
}

// What counts as a warning and what is let through, with its reason.
TEST(QtWarnings, JudgesWarningsAndLetsThroughOnlyWhatIsHarmless)
{
    const struct {
        QtMsgType type;
        const char* category;
        const char* message;
        bool fails;
    } cases[] = {
        {QtDebugMsg, "default", "Window moved", false},
        {QtInfoMsg, "pelvane.weather", "Asking for Berlin", false},
        {QtWarningMsg, "default",
            "QPainter::begin: A paint device can only be painted by one painter at a time.", true},
        {QtWarningMsg, "default", "QObject::connect: No such signal QWidget::clicked()", true},
        {QtWarningMsg, "default",
            "QLayout: Attempting to add QLayout \"\" to QWidget \"\", which already has a layout", true},
        {QtWarningMsg, "qt.dbus.integration", "Could not connect \"org.example\" to changed", true},
        {QtWarningMsg, "qt.gui.imageio", "libpng warning: iCCP: known incorrect sRGB profile", true},
        {QtCriticalMsg, "pelvane.calendar", "The store did not open", true},
        {QtWarningMsg, nullptr, "QWidget::repaint: Recursive repaint detected", true},
        {QtWarningMsg, "default", "This plugin does not support raise()", false},
        {QtWarningMsg, "default", "This plugin does not support raise() here", true},
        {QtWarningMsg, "default", "This plugin does not support propagateSizeHints()", false},
        {QtWarningMsg, "default", "This plugin does not support setting window opacity", false},
        {QtWarningMsg, "default", "This plugin does not support grabbing the keyboard", false},
        {QtWarningMsg, "default", "This plugin does not support setting window masks", false},
        {QtWarningMsg, "qt.core.qobject.connect",
            "QObject::connect: No such signal QPlatformNativeInterface::systemTrayWindowChanged(QScreen*)",
            false},
        {QtWarningMsg, "qt.core.qobject.connect", "QObject::connect: No such signal QWidget::clicked()",
            true},
        {QtWarningMsg, "default", "  OpenType support missing for \"DejaVu Sans\", script 12", false},
        {QtWarningMsg, "default", "OpenType support missing for \"DejaVu Sans\"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const QtWarnings::Verdict verdict
            = QtWarnings::judge(c.type, c.category, QString::fromUtf8(c.message));
        EXPECT_EQ(verdict.fails, c.fails);
        if (!verdict.fails) {
            EXPECT_FALSE(verdict.reason.isEmpty()) << "what is let through says why";
        }
    }
}

// A program started by a test prints its messages tagged with their kind; the warnings among its lines
// fail the test, the rest is its own business.
TEST(QtWarnings, JudgesTheLinesOfAProgramStartedWithThePattern)
{
    const struct {
        const char* line;
        bool fails;
    } cases[] = {
        {"[warning] QPainter::begin: Paint device returned engine == 0", true},
        {"[critical] pelvane.calendar: The store did not open", true},
        {"[fatal] ASSERT failure", true},
        {"[debug] Window moved", false},
        // The program is on a real X server, where these would be faults.
        {"[warning] This plugin does not support propagateSizeHints()", true},
        {"[warning] This plugin does not support raise()", true},
        {"[info] pelvane.weather: Asking for Berlin", false},
        {"==123==ERROR: LeakSanitizer: detected memory leaks", false},
        {"Warning: a line the program wrote itself", false},
        {" [warning] not at the start", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(QtWarnings::judgeLine(QString::fromUtf8(c.line)).fails, c.fails);
    }
}

TEST(QtWarnings, AnExpectedMessageIsTakenAndOneThatNeverCameFails)
{
    {
        ExpectedMessage expected(QtWarningMsg, QRegularExpression(QStringLiteral("^Cannot open .*\\.png$")));
        qWarning("Cannot open %s", "missing.png");
        qWarning("Cannot open %s", "other.png");
        EXPECT_EQ(expected.count(), 2);
        // Another kind of message, or another text, is no less a failure.
        EXPECT_NONFATAL_FAILURE(qCritical("Cannot open missing.png"), "Qt critical: Cannot open missing.png");
        EXPECT_NONFATAL_FAILURE(qWarning("Cannot read missing.png"), "Qt warning: Cannot read missing.png");
        EXPECT_EQ(expected.count(), 2);
    }
    EXPECT_NONFATAL_FAILURE(
        { ExpectedMessage expected(QtWarningMsg, QRegularExpression(QStringLiteral("never"))); },
        "no message matched the one expected: never");
}

// The lines a program prints are passed on, and its warnings, printed with the pattern it is given,
// fail the test that started it.
TEST(QtWarnings, AProgramsWarningsFailTheTestThatStartedIt)
{
    QProcess program;
    ProgramMessages messages(program, QProcessEnvironment::systemEnvironment());
    // As Qt prints a warning by the pattern, the last line without its line end.
    program.start(QStringLiteral("sh"),
        {QStringLiteral("-c"),
            QStringLiteral(
                "echo '[debug] fine' >&2; printf '%s' \"$QT_MESSAGE_PATTERN\" | sed -e 's/%{type}/warning/' "
                "-e 's/%{if-category}.*%{endif}//' -e 's/%{message}/QPixmap::scaled: Pixmap is a null "
                "pixmap/' >&2")});
    ASSERT_TRUE(program.waitForFinished(patienceMs));
    QStringList warnings;
    EXPECT_NONFATAL_FAILURE(
        warnings = messages.warnings(), "printed: [warning] QPixmap::scaled: Pixmap is a null pixmap");
    EXPECT_EQ(warnings, QStringList {"[warning] QPixmap::scaled: Pixmap is a null pixmap"});
}

} // namespace
} // namespace pelvane
