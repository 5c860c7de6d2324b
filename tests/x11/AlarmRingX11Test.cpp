// The real program on a private X server with a window manager, on the real clock: a daily alarm due
// at the start of a coming minute turns its tile into the pulsing "Stop" within a second of that
// moment, and a click on the tile stops the ring and leaves the alarm switched on. Each run starts the
// program at another second of the minute (the first at 30 s, then 53, 16, 39, 2 ...). It waits for the
// minute, so it runs only when asked: PELVANE_TEST_ALARM_RUNS=<runs> (ctest's X11AlarmRing asks for one).

#include "support/Patience.h"
#include "support/QtWarnings.h"
#include "x11/RealDock.h"
#include "x11/ServerWindows.h"
#include "x11/UserInput.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <optional>

using namespace pelvane;
using namespace pelvane::testing;

namespace {

// The sanitizer build on a busy machine starts slowly.
constexpr int startTimeoutMs = 60'000;
// The program must show its Dock at least this long before the alarm is due.
constexpr qint64 leadMs = 3'000;
// A ring's tile reads "Stop" no later than this after the alarm's minute began.
constexpr qint64 ringLatencyMs = 1'000;
// Ringing by itself, the alarm would go on for a minute; a click ends it at once.
constexpr int stopTimeoutMs = 5'000;

const QString alarmID = QStringLiteral("7D0C3B2A-1E4F-4A6B-9C8D-2F1E0A9B8C7D");

// A bottom Dock that stays out and holds only one daily alarm, "Gym", at `time` ("HH:mm").
QByteArray alarmLayout(const QString& time)
{
    return QStringLiteral(R"({ "activeProfileID" : "4A1B2C3D-5E6F-4071-8293-A4B5C6D7E8F9",
  "profiles" : [ { "id" : "4A1B2C3D-5E6F-4071-8293-A4B5C6D7E8F9", "name" : "Default", "items" : [
    { "id" : "%1", "kind" : { "widget" : { "_0" : "alarm" } },
      "settings" : { "days" : "1,2,3,4,5,6,7", "enabled" : "1", "label" : "Gym", "time" : "%2" } } ] } ],
  "settings" : { "autoHide" : false, "edge" : "bottom", "iconSize" : 48, "magnifies" : false,
                 "showsRunningApps" : false, "showsTrash" : false },
  "version" : 2 })")
        .arg(alarmID, time)
        .toUtf8();
}

// Whether a pixel is the brand colour at the ringing pulse's opacity (55 % to 100 %) over the bar.
bool isBrand(QRgb pixel)
{
    return qRed(pixel) > 120 && qRed(pixel) - qGreen(pixel) > 60 && qRed(pixel) - qBlue(pixel) > 60;
}

class AlarmRingOnX11 : public ::testing::Test {
protected:
    RealDock program;
    QProcess& pelvane = program.process();
    std::optional<ProgramMessages>& messages = program.messages();

    void TearDown() override
    {
        if (pelvane.state() != QProcess::NotRunning) {
            pelvane.kill();
            pelvane.waitForFinished();
        }
    }

    // How many pixels of the row through the middle of the bar's one tile are the ringing brand
    // colour: the tile is the bar's only entry, in the middle of the Dock's window.
    static int brandPixels(const QRect& dock)
    {
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        const QRect row(dock.center().x() - 70, dock.center().y(), 140, 1);
        const QImage shot
            = QGuiApplication::primaryScreen()
                  ->grabWindow(0, int(row.x() / ratio), int(row.y() / ratio), int(row.width() / ratio), 1)
                  .toImage();
        int count = 0;
        for (int x = 0; x < shot.width(); ++x)
            count += isBrand(shot.pixel(x, 0));
        return count;
    }
    static bool showsTheRing(const QRect& dock) { return brandPixels(dock) >= 40; }

    // The "enabled" setting of the alarm as the layout file holds it.
    QString storedSwitch() const
    {
        QFile file(program.layoutPath());
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("(no layout)");
        const QJsonObject layout = QJsonDocument::fromJson(file.readAll()).object();
        for (const QJsonValue& profile : layout.value(QStringLiteral("profiles")).toArray()) {
            for (const QJsonValue& item : profile.toObject().value(QStringLiteral("items")).toArray()) {
                if (item.toObject().value(QStringLiteral("id")).toString() == alarmID)
                    return item.toObject()
                        .value(QStringLiteral("settings"))
                        .toObject()
                        .value(QStringLiteral("enabled"))
                        .toString(QStringLiteral("(none)"));
            }
        }
        return QStringLiteral("(no alarm)");
    }
};

} // namespace

TEST_F(AlarmRingOnX11, ATileShowsTheRingWithinASecondAndAClickStopsItLeavingTheAlarmOn)
{
    const int runs = qEnvironmentVariableIntValue("PELVANE_TEST_ALARM_RUNS");
    if (runs <= 0)
        GTEST_SKIP() << "waits for whole minutes on the real clock: PELVANE_TEST_ALARM_RUNS=<runs>";
    for (int run = 1; run <= runs; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(program.isValid());
        // Each run starts the program at another second of the minute, at least 20 s before the
        // alarm's minute begins.
        const int startSecond = (7 + run * 23) % 60;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QTime::currentTime().second() == startSecond; }, 61'000));
        const qint64 lead = 20'000;
        const QDateTime now = QDateTime::currentDateTime();
        QDateTime due = now.addMSecs(lead);
        due.setTime(QTime(due.time().hour(), due.time().minute()));
        if (now.msecsTo(due) < lead)
            due = due.addSecs(60);
        std::cout << "run " << run << ": started at second " << now.time().second() << "."
                  << now.time().msec() / 100 << ", the alarm is due at "
                  << due.time().toString(QStringLiteral("HH:mm:ss")).toStdString() << std::endl;
        program.start(alarmLayout(due.toString(QStringLiteral("HH:mm"))));
        ASSERT_FALSE(HasFatalFailure());

        std::optional<xcb_window_t> dock;
        ASSERT_TRUE(program.waitFor([&] { return (dock = program.window("Dock")).has_value(); }))
            << "no Dock window";
        QRect bar;
        ASSERT_TRUE(program.waitFor([&] {
            bar = onScreen(*dock);
            return bar.bottom() == QGuiApplication::primaryScreen()->geometry().bottom();
        })) << "the bar is not at the bottom";
        ASSERT_GT(QDateTime::currentDateTime().msecsTo(due), leadMs) << "the program started too slowly";
        ASSERT_FALSE(showsTheRing(bar)) << "the tile shows a ring before the alarm is due";

        // The tile turns to the ring once the minute begins, and not before.
        QDateTime seen;
        ASSERT_TRUE(program.waitFor(
            [&] {
                if (!showsTheRing(bar))
                    return false;
                seen = QDateTime::currentDateTime();
                return true;
            },
            int(QDateTime::currentDateTime().msecsTo(due) + 10'000)))
            << "no ring on the tile within 10 s of its time";
        const qint64 late = due.msecsTo(seen);
        std::cout << "run " << run << ": the tile showed the ring " << late << " ms after the alarm's time"
                  << std::endl;
        EXPECT_GE(late, 0) << "rang before its time";
        EXPECT_LE(late, ringLatencyMs);

        // A click while it rings stops it and switches nothing.
        putPointerAt(bar.center() + QPoint(40, 0));
        ASSERT_FALSE(HasFatalFailure());
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
        EXPECT_TRUE(program.waitFor([&] { return !showsTheRing(bar); }, stopTimeoutMs))
            << "the click did not stop the ring";

        // The pending save, if any, is written as the program ends.
        ::kill(static_cast<pid_t>(pelvane.processId()), SIGTERM);
        ASSERT_TRUE(pelvane.waitForFinished(startTimeoutMs));
        EXPECT_EQ(pelvane.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(pelvane.exitCode(), 0);
        EXPECT_EQ(storedSwitch(), QStringLiteral("1")) << "the click switched the alarm off";
        EXPECT_EQ(messages->warnings(), QStringList());
        messages.reset();
        // The pointer goes back off the bar for the next run.
        putPointerAt(QPoint(10, 10));
    }
}
