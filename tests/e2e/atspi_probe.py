#!/usr/bin/python3
"""Reads a running program's accessibility tree over AT-SPI, as a screen reader
would, for the accessibility end-to-end tests (accessibility_e2e_test.cpp).

    atspi_probe.py check          prints "ok", or why AT-SPI cannot be used here
                                  (exit code 2: a package is missing, 1: no bus)
    atspi_probe.py serve PID      answers requests for the program PID, one JSON
                                  object a line on standard input, one JSON
                                  object a line on standard output

Requests ("cmd" and its fields; every answer has "ok", and "error" when not ok):
    {"cmd": "app", "timeout": MS}
        waits until the program has joined the accessibility bus
    {"cmd": "find", "window": TITLE, "role": ROLE, "name": NAME, "timeout": MS}
        waits until an object matches (window: the top-level window's name;
        role: the AT-SPI role name, e.g. "push button"; each field optional;
        names compare without the blanks around them);
        answers "id" (for later requests) and "info"
    {"cmd": "list", "window": TITLE, "role": ROLE}
        every match now: "items", a list of infos
    {"cmd": "info", "id": ID}
        the object's info as the program tells it now (nothing cached)
    {"cmd": "action", "id": ID, "action": NAME}
        does the action of that name (case ignored), e.g. "press"
    {"cmd": "extents", "id": ID}
        where the object is on the screen: "x", "y", "width", "height"
    {"cmd": "timed_name", "id": ID}
        asks the program for the object's name: "name" and "ms", the time of
        that one round trip, measured around the query alone
An info: {"name", "role", "interfaces", "text" (the Text interface's characters, or null),
"description", "states" (names), "actions" (names)}.

It finds the accessibility bus through the session bus (org.a11y.Bus), never
through an inherited AT_SPI_BUS_ADDRESS or the X root window, which may belong
to another session.
"""

import json
import os
import sys
import time
import warnings

# libatspi 2.46 marks some of the calls used here as deprecated, with no
# replacement in its Python binding.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def import_atspi():
    try:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Gio, GLib  # noqa: F401
    except (ImportError, ValueError) as error:
        return None, "python3-gi or gir1.2-atspi-2.0 is missing (%s)" % error
    return gi, None


def a11y_bus_address():
    from gi.repository import Gio, GLib
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                          GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None)
    return reply.unpack()[0]


def connect():
    """Sets the accessibility bus and returns the Atspi module, or raises."""
    os.environ["AT_SPI_BUS_ADDRESS"] = a11y_bus_address()
    import gi
    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
    Atspi.init()
    return Atspi


def check():
    gi, problem = import_atspi()
    if problem:
        print(problem)
        return 2
    try:
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi  # noqa: F401
    except (ImportError, ValueError) as error:
        print("gir1.2-atspi-2.0 is missing (%s)" % error)
        return 2
    if not os.path.exists("/usr/libexec/at-spi-bus-launcher"):
        print("at-spi2-core is missing (no /usr/libexec/at-spi-bus-launcher)")
        return 2
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        print("no session bus (run the test under dbus-run-session, from package dbus-daemon)")
        return 1
    try:
        a11y_bus_address()
    except Exception as error:  # a GLib.Error
        print("the session bus has no accessibility bus (org.a11y.Bus): %s" % error)
        return 1
    print("ok")
    return 0


class Probe:
    def __init__(self, Atspi, pid):
        self.Atspi = Atspi
        self.pid = pid
        self.app = None
        self.objects = []

    def find_app(self):
        desktop = self.Atspi.get_desktop(0)
        desktop.clear_cache()
        for i in range(desktop.get_child_count()):
            child = desktop.get_child_at_index(i)
            try:
                if child is not None and child.get_process_id() == self.pid:
                    return child
            except Exception:
                continue
        return None

    def walk(self, node):
        yield node
        try:
            count = node.get_child_count()
        except Exception:
            return
        for i in range(count):
            try:
                child = node.get_child_at_index(i)
            except Exception:
                continue
            if child is not None:
                yield from self.walk(child)

    def matches(self, request):
        if self.app is None:
            self.app = self.find_app()
            if self.app is None:
                return []
        self.app.clear_cache()
        found = []
        window = request.get("window")
        role = request.get("role")
        name = request.get("name")
        for i in range(self.app.get_child_count()):
            top = self.app.get_child_at_index(i)
            if top is None:
                continue
            if window is not None and (top.get_name() or "").strip() != window.strip():
                continue
            for node in self.walk(top):
                try:
                    if role is not None and node.get_role_name() != role:
                        continue
                    if name is not None and (node.get_name() or "").strip() != name.strip():
                        continue
                except Exception:
                    continue
                found.append(node)
        return found

    def info(self, node):
        Atspi = self.Atspi
        node.clear_cache()
        text = None
        interfaces = node.get_interfaces()
        if "Text" in interfaces:
            text = Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
        actions = []
        if "Action" in interfaces:
            for i in range(Atspi.Action.get_n_actions(node)):
                actions.append(Atspi.Action.get_action_name(node, i))
        states = node.get_state_set().get_states()
        return {
            "name": node.get_name(),
            "role": node.get_role_name(),
            "interfaces": list(interfaces),
            "text": text,
            "description": node.get_description(),
            "states": [Atspi.StateType(s).value_nick for s in states],
            "actions": actions,
        }

    def keep(self, node):
        self.objects.append(node)
        return len(self.objects) - 1

    def handle(self, request):
        cmd = request.get("cmd")
        timeout = request.get("timeout", 0) / 1000.0
        if cmd == "app":
            deadline = time.monotonic() + timeout
            while True:
                self.app = self.find_app()
                if self.app is not None:
                    return {"ok": True, "name": self.app.get_name()}
                if time.monotonic() >= deadline:
                    return {"ok": False, "error": "pid %d is not on the accessibility bus" % self.pid}
                time.sleep(0.05)
        if cmd == "find":
            deadline = time.monotonic() + timeout
            while True:
                found = self.matches(request)
                if found:
                    return {"ok": True, "id": self.keep(found[0]), "info": self.info(found[0])}
                if time.monotonic() >= deadline:
                    return {"ok": False, "error": "no object matches %s" % json.dumps(request)}
                time.sleep(0.05)
        if cmd == "list":
            return {"ok": True, "items": [self.info(n) for n in self.matches(request)]}
        node = self.objects[request["id"]]
        if cmd == "info":
            return {"ok": True, "info": self.info(node)}
        if cmd == "action":
            Atspi = self.Atspi
            wanted = request["action"].lower()
            if "Action" in node.get_interfaces():
                for i in range(Atspi.Action.get_n_actions(node)):
                    if Atspi.Action.get_action_name(node, i).lower() == wanted:
                        start = time.monotonic()
                        done = Atspi.Action.do_action(node, i)
                        return {"ok": bool(done), "ms": (time.monotonic() - start) * 1000.0}
            return {"ok": False, "error": "no action %s" % request["action"]}
        if cmd == "extents":
            if "Component" not in node.get_interfaces():
                return {"ok": False, "error": "the object has no place on the screen"}
            r = self.Atspi.Component.get_extents(node, self.Atspi.CoordType.SCREEN)
            return {"ok": True, "x": r.x, "y": r.y, "width": r.width, "height": r.height}
        if cmd == "timed_name":
            node.clear_cache()  # so that the name is asked of the program
            start = time.monotonic()
            name = node.get_name()
            ms = (time.monotonic() - start) * 1000.0
            return {"ok": True, "name": name, "ms": ms}
        return {"ok": False, "error": "unknown request %s" % cmd}


def serve(pid):
    Atspi = connect()
    probe = Probe(Atspi, pid)
    print(json.dumps({"ok": True, "ready": True}), flush=True)
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        try:
            answer = probe.handle(json.loads(line))
        except Exception as error:  # GLib.Error from a call the program did not answer
            answer = {"ok": False, "error": "%s: %s" % (type(error).__name__, error)}
        print(json.dumps(answer, ensure_ascii=False), flush=True)
    return 0


def main(argv):
    if len(argv) == 2 and argv[1] == "check":
        return check()
    if len(argv) == 3 and argv[1] == "serve":
        return serve(int(argv[2]))
    print(__doc__, file=sys.stderr)
    return 64


if __name__ == "__main__":
    sys.exit(main(sys.argv))
