# Programs that announce badges on the session bus, as fast as asked: SENDERS connections of their
# own, each announcing the count of its application (flood<i>.desktop) in turn, RATE announcements a
# second in all, for SECONDS seconds. Says "connected" once every connection is made, and at the end
# how many it sent and at what rate.
#   /usr/bin/python3 scripts/lib/badge-flood-senders.py SENDERS RATE SECONDS
import sys
import time

import dbus
import dbus.bus
import dbus.lowlevel

senders, rate, seconds = int(sys.argv[1]), float(sys.argv[2]), float(sys.argv[3])
connections = [dbus.bus.BusConnection(dbus.bus.BUS_SESSION) for _ in range(senders)]
print("connected", flush=True)

sent = 0
start = time.monotonic()
while True:
    now = time.monotonic() - start
    if now >= seconds:
        break
    # Catch up with the rate, then wait for the next millisecond.
    due = int(now * rate)
    while sent < due:
        i = sent % senders
        signal = dbus.lowlevel.SignalMessage(
            "/com/canonical/unity/launcherentry/%d" % i, "com.canonical.Unity.LauncherEntry", "Update")
        signal.append(
            "application://flood%d.desktop" % i,
            dbus.Dictionary({"count": dbus.Int64(sent // senders % 1000), "count-visible": True}, signature="sv"),
            signature="sa{sv}")
        connections[i].send_message(signal)
        sent += 1
    time.sleep(0.001)
for connection in connections:
    connection.flush()
elapsed = time.monotonic() - start
print("sent %d in %.1f s: %.0f a second" % (sent, elapsed, sent / elapsed), flush=True)
