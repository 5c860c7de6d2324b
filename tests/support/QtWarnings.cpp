/*
 * Turns Qt warnings into GoogleTest failures, both from the test program and from programs it
 * starts. In the test program, handle() first offers a message to the living ExpectedMessage
 * objects, then passes it to the handler installed before, then judges it. For a started program,
 * ProgramMessages cuts its standard error into lines and has judgeLine() read the type from the
 * tag that messagePattern puts in front. Both ways end in judgeFull() and its list of harmless
 * lines. The expected messages are shared by all threads under one mutex.
 */
#include "support/QtWarnings.h"

#include <QMutex>
#include <QMutexLocker>
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>

namespace pelvane::QtWarnings {
namespace {

// The lines let through, matched against "category: message" (the message alone in the default
// category), each with the reason it is harmless. Only what the program cannot change belongs here: what
// a platform says of itself. A line only the offscreen platform of the tests prints is let through only
// there, not from a program on a real X server.
struct Harmless {
    // Matched against what lineOf() returns, so a pattern for a named category has to begin with
    // that category.
    QRegularExpression line;
    bool offscreenOnly;
    const char* reason;
};

const QList<Harmless>& harmless()
{
    static const QList<Harmless> list {
        {QRegularExpression(QStringLiteral("^This plugin does not support (raise|lower)\\(\\)$")), true,
            "the offscreen platform stacks no windows; on X11 the window is raised"},
        {QRegularExpression(QStringLiteral("^This plugin does not support propagateSizeHints\\(\\)$")), true,
            "the offscreen platform has no window manager to tell a window's least and greatest size"},
        {QRegularExpression(
             QStringLiteral("^qt\\.core\\.qobject\\.connect: QObject::connect: No such signal "
                            "QPlatformNativeInterface::systemTrayWindowChanged\\(QScreen\\*\\)$")),
            true,
            "Qt's tray icon listens for a signal only the X11 platform's native interface has; on X11 it is "
            "there"},
        {QRegularExpression(QStringLiteral("^This plugin does not support grabbing the keyboard$")), true,
            "the offscreen platform has no keyboard to grab; on X11 the grab goes to the server"},
        {QRegularExpression(QStringLiteral("^This plugin does not support setting window masks$")), true,
            "the offscreen platform shows no windows whose shape a mask would cut"},
        {QRegularExpression(QStringLiteral("^This plugin does not support setting window opacity$")), true,
            "the offscreen platform composes no windows; on X11 the opacity goes to the compositing manager"},
        {QRegularExpression(
             QStringLiteral("^(?:[\\w.]+: )?\\s*OpenType support missing for \"[^\"]+\", script \\d+$")),
            false,
            "the tests measure text in one pinned family, which lacks some scripts (Bengali digits); Qt says "
            "so "
            "of the family it tried first and draws the text in a fallback font that has the script"},
    };
    return list;
}

bool onOffscreenPlatform()
{
    // A prefix test, so the platform name followed by options counts as well.
    return qgetenv("QT_QPA_PLATFORM").startsWith("offscreen");
}

QString lineOf(const char* category, const QString& message)
{
    // The default category is left out, as the if-category part of messagePattern does, so one
    // pattern fits lines from both sources.
    if (!category || qstrcmp(category, "default") == 0)
        return message;
    return QString::fromUtf8(category) + QStringLiteral(": ") + message;
}

// A raise() line passes with offscreen true but fails with it false, while the OpenType line
// passes either way.
Verdict judgeFull(bool failingType, const QString& line, bool offscreen)
{
    if (!failingType)
        return {false, QStringLiteral("not a warning")};
    for (const Harmless& h : harmless()) {
        if ((offscreen || !h.offscreenOnly) && h.line.match(line).hasMatch())
            return {false, QString::fromUtf8(h.reason)};
    }
    return {true, {}};
}

const char* nameOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "message";
}

// Null until install() has run.
QtMessageHandler previous = nullptr;
// Atomic because Qt calls the handler on whichever thread logs.
std::atomic<bool> outside = false;

void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // An expected message stops here and is not even printed. A fatal one is never taken, since Qt
    // aborts the program after it.
    if (type != QtFatalMsg && ExpectedMessage::take(type, message))
        return;
    if (previous)
        previous(type, context, message);
    // A fatal message needs no failure: the handler before has been given it, and the program
    // ends.
    if (type == QtFatalMsg || !judge(type, context.category, message).fails)
        return;
    QString where;
    // Qt leaves the file null in builds that do not record message locations.
    if (context.file)
        where = QStringLiteral(" (%1:%2)").arg(QString::fromUtf8(context.file)).arg(context.line);
    const std::string text = std::string("Qt ") + nameOf(type) + ": "
        + lineOf(context.category, message).toStdString() + where.toStdString();
    // No test could carry the failure here, so it is kept in a flag for failedOutsideTests().
    if (!::testing::UnitTest::GetInstance()->current_test_info()) {
        outside = true;
        std::fprintf(stderr, "%s, outside any test\n", text.c_str());
        return;
    }
    ADD_FAILURE() << text;
}

} // namespace

Verdict judge(QtMsgType type, const char* category, const QString& message)
{
    return judgeFull(type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg,
        lineOf(category, message), onOffscreenPlatform());
}

void install()
{
    static bool installed = false;
    if (installed)
        return;
    // Installing twice would make handle() its own predecessor, and it would call itself without
    // end.
    installed = true;
    previous = qInstallMessageHandler(&handle);
}

bool failedOutsideTests()
{
    return outside;
}

Verdict judgeLine(const QString& line)
{
    // For "[warning] qt.x: text" the second group is "qt.x: text", the form lineOf() gives. A line
    // without one of these tags, such as the second line of a long message, passes.
    static const QRegularExpression tagged(QStringLiteral("^\\[(warning|critical|fatal)\\] (.*)$"));
    const QRegularExpressionMatch match = tagged.match(line);
    if (!match.hasMatch())
        return {false, QStringLiteral("not a warning")};
    // False for offscreen: lines excused only on that platform fail here.
    return judgeFull(true, match.captured(2), false);
}

} // namespace pelvane::QtWarnings

namespace pelvane {
namespace {

QMutex expectedMutex;
// Does not own its entries: each object adds itself when made and takes itself off when destroyed.
QList<ExpectedMessage*> expected;

} // namespace

ExpectedMessage::ExpectedMessage(QtMsgType type, const QRegularExpression& pattern)
    : m_type(type)
    , m_pattern(pattern)
{
    const QMutexLocker lock(&expectedMutex);
    expected.append(this);
}

ExpectedMessage::~ExpectedMessage()
{
    {
        const QMutexLocker lock(&expectedMutex);
        // Once off the list the object can take no more messages, so the count read below is
        // final. The lock is released before the failure is reported.
        expected.removeOne(this);
    }
    if (m_count == 0)
        ADD_FAILURE() << "no message matched the one expected: " << m_pattern.pattern().toStdString();
}

bool ExpectedMessage::take(QtMsgType type, const QString& message)
{
    const QMutexLocker lock(&expectedMutex);
    // The oldest match takes the message alone. If two living objects match the same text, the
    // newer one counts nothing and fails at its end.
    for (ExpectedMessage* e : expected) {
        // The pattern sees the message without its category and may match anywhere in it unless
        // anchored.
        if (e->m_type == type && e->m_pattern.match(message).hasMatch()) {
            ++e->m_count;
            return true;
        }
    }
    return false;
}

} // namespace pelvane

namespace pelvane {

ProgramMessages::ProgramMessages(QProcess& process, QProcessEnvironment environment)
    : m_process(process)
{
    // Replaces a pattern already in the environment, because judgeLine() depends on these tags.
    environment.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QString::fromLatin1(QtWarnings::messagePattern));
    process.setProcessEnvironment(environment);
    // Standard output goes straight through; only standard error is kept for reading.
    process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    connect(&process, &QProcess::readyReadStandardError, this, &ProgramMessages::read);
}

ProgramMessages::~ProgramMessages()
{
    // Catches output that no signal delivered, so the process object has to outlive this one.
    warnings();
}

QStringList ProgramMessages::warnings()
{
    read();
    // A last line without a line end is judged here. Emptying the buffer keeps a second call from
    // reporting it again.
    if (!m_pending.isEmpty())
        readLine(QString::fromUtf8(std::exchange(m_pending, {})));
    return m_warnings;
}

void ProgramMessages::read()
{
    // Output can break off anywhere: after "[info] a\n[warn" one line is read and "[warn" waits
    // for the rest. Decoding whole lines also keeps a character of several bytes from being split.
    m_pending += m_process.readAllStandardError();
    qsizetype end = 0;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        readLine(QString::fromUtf8(line));
    }
}

void ProgramMessages::readLine(const QString& line)
{
    // Every line is passed on, also those that do not fail the test.
    std::cerr << line.toStdString() << std::endl;
    if (!QtWarnings::judgeLine(line).fails)
        return;
    m_warnings << line;
    ADD_FAILURE() << m_process.program().toStdString() << " printed: " << line.toStdString();
}

} // namespace pelvane
