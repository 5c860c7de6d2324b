#!/usr/bin/python3
"""Reads the accessibility tree (AT-SPI, over D-Bus) of a running pelvane as a screen reader sees it.

Used by scripts/a11y-dump; needs only python3-dbus and the AT-SPI bus of at-spi2-core.

  a11y-tree.py wait                      waits until pelvane shows on the accessibility bus
  a11y-tree.py count [--tree] [WINDOW...] per shown window (or those whose title holds a WINDOW):
                                         nodes, interactive nodes, unnamed ones, check boxes and
                                         radio buttons and how many of them are checked, and push
                                         buttons that hold a checked state; --tree prints the nodes
  a11y-tree.py tiles WINDOW              the push buttons of the first shown window whose title holds
                                         WINDOW, in the tree's order: each with its place on screen
                                         and its actions; then whether they come in the order they
                                         stand in on screen (along a row, or down a column)
  a11y-tree.py extents NAME-PREFIX       screen centre "x y" of the first node whose name starts so
  a11y-tree.py press NAME-PREFIX         runs the first action of that node
"""

import sys
import time

import dbus

ACCESSIBLE = "org.a11y.atspi.Accessible"
ROOT = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")
INTERACTIVE = {
    "push button", "toggle button", "check box", "radio button", "slider", "combo box", "spin button",
    "page tab", "menu item", "check menu item", "radio menu item", "link", "entry", "password text",
    "switch",
}
STATE_CHECKED = 4
STATE_EDITABLE = 7
STATE_SHOWING = 25


def a11y_bus():
    session = dbus.SessionBus()
    address = session.get_object("org.a11y.Bus", "/org/a11y/bus").GetAddress(dbus_interface="org.a11y.Bus")
    return dbus.bus.BusConnection(str(address))


class Node:
    def __init__(self, bus, ref):
        self.bus = bus
        self.ref = (str(ref[0]), str(ref[1]))
        self.obj = bus.get_object(*self.ref, introspect=False)

    def call(self, method, *args, iface=ACCESSIBLE):
        return getattr(self.obj, method)(*args, dbus_interface=iface)

    def prop(self, name, iface=ACCESSIBLE):
        return self.obj.Get(iface, name, dbus_interface="org.freedesktop.DBus.Properties")

    @property
    def name(self):
        return str(self.prop("Name"))

    @property
    def role(self):
        return str(self.call("GetRoleName"))

    def states(self):
        words = self.call("GetState")
        return {bit + 32 * i for i, word in enumerate(words) for bit in range(32) if int(word) >> bit & 1}

    def children(self):
        return [Node(self.bus, ref) for ref in self.call("GetChildren")]

    def interfaces(self):
        return [str(i) for i in self.call("GetInterfaces")]


def application(bus):
    for app in Node(bus, ROOT).children():
        try:
            if app.name.lower().startswith("pelvane"):
                return app
        except dbus.DBusException:
            continue
    return None


def walk(node, depth=0):
    yield node, depth
    try:
        kids = node.children()
    except dbus.DBusException:
        return
    for kid in kids:
        yield from walk(kid, depth + 1)


def windows(app):
    """The application's top-level windows, shown ones only, with a short name for each."""
    found = []
    for window in app.children():
        try:
            if STATE_SHOWING not in window.states():
                continue
            title = window.name
            role = window.role
        except dbus.DBusException:
            continue
        found.append((title or role, window))
    return found


def is_interactive(node, role, states):
    return role in INTERACTIVE or (role == "text" and STATE_EDITABLE in states)


def count(app, wanted, tree):
    for title, window in windows(app):
        if wanted and not any(w.lower() in title.lower() for w in wanted):
            continue
        nodes = interactive = unnamed = choices = checked = 0
        for node, depth in walk(window):
            try:
                role, name, states = node.role, node.name, node.states()
            except dbus.DBusException:
                continue
            if STATE_SHOWING not in states and depth > 0:
                continue
            nodes += 1
            active = is_interactive(node, role, states)
            if active:
                interactive += 1
                unnamed += not name.strip()
            if role in ("check box", "radio button", "toggle button", "switch"):
                choices += 1
                checked += STATE_CHECKED in states
            if tree:
                marks = ["checked"] if STATE_CHECKED in states else []
                print(f"{'  ' * depth}{role}: {name!r}{' [' + ', '.join(marks) + ']' if marks else ''}"
                      f"{'  <- unnamed' if active and not name.strip() else ''}")
        print(f"{title}\tnodes {nodes}\tinteractive {interactive}\tunnamed interactive {unnamed}"
              f"\tcheck boxes and radio buttons {choices} (checked {checked})")


def actions(node):
    try:
        if "org.a11y.atspi.Action" not in node.interfaces():
            return []
        return [str(a[0]) for a in node.call("GetActions", iface="org.a11y.atspi.Action")]
    except dbus.DBusException:
        return []


def centre(node):
    x, y, w, h = node.call("GetExtents", dbus.UInt32(0), iface="org.a11y.atspi.Component")
    return int(x) + int(w) // 2, int(y) + int(h) // 2


def tiles(app, wanted):
    for title, window in windows(app):
        if wanted.lower() not in title.lower():
            continue
        found = []
        for node, _ in walk(window):
            try:
                if node.role != "push button" or STATE_SHOWING not in node.states():
                    continue
                found.append((node.name, centre(node), actions(node)))
            except dbus.DBusException:
                continue
        without = 0
        for name, (x, y), names in found:
            without += not names
            print(f"{x:5d} {y:5d}  {name!r}  [{', '.join(names) or 'no action'}]")
        xs = [x for _, (x, _), _ in found]
        ys = [y for _, (_, y), _ in found]
        row = max(xs, default=0) - min(xs, default=0) >= max(ys, default=0) - min(ys, default=0)
        along = xs if row else ys
        ordered = all(a < b for a, b in zip(along, along[1:]))
        print(f"{title}\tpush buttons {len(found)}\twithout an action {without}"
              f"\tin the order on screen ({'left to right' if row else 'top to bottom'}): "
              f"{'yes' if ordered else 'no'}")
        return
    print(f"a11y-tree: no shown window called {wanted!r}", file=sys.stderr)


def find(app, prefix):
    for node, _ in walk(app):
        try:
            if node.name.startswith(prefix) and STATE_SHOWING in node.states():
                return node
        except dbus.DBusException:
            continue
    return None


def main(argv):
    bus = a11y_bus()
    command = argv[1] if len(argv) > 1 else "count"
    if command == "wait":
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if application(bus):
                return 0
            time.sleep(0.2)
        print("a11y-tree: pelvane did not show on the accessibility bus", file=sys.stderr)
        return 1
    app = application(bus)
    if not app:
        print("a11y-tree: pelvane is not on the accessibility bus", file=sys.stderr)
        return 1
    if command == "count":
        args = argv[2:]
        tree = "--tree" in args
        count(app, [a for a in args if a != "--tree"], tree)
        return 0
    if command == "tiles":
        tiles(app, argv[2] if len(argv) > 2 else "")
        return 0
    node = find(app, argv[2])
    if not node:
        print(f"a11y-tree: nothing named {argv[2]!r} is shown", file=sys.stderr)
        return 1
    if command == "extents":
        x, y, w, h = node.call("GetExtents", dbus.UInt32(0), iface="org.a11y.atspi.Component")
        print(int(x) + int(w) // 2, int(y) + int(h) // 2)
    elif command == "press":
        node.call("DoAction", 0, iface="org.a11y.atspi.Action")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
