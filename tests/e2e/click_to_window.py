"""Clicks where the pointer stands and prints how many milliseconds pass until the window manager
takes on a new window of the given name: the moment it appears on the screen.

Usage: click_to_window.py NAME
Waits at most a minute. Talks to the X server itself, through Xlib and its XTest extension (as
xdotool does), so that it hears of the window the moment it comes instead of polling for it.
"""

import ctypes
import signal
import sys
import time

X11 = ctypes.CDLL("libX11.so.6")
XTST = ctypes.CDLL("libXtst.so.6")

PROPERTY_CHANGE_MASK = 1 << 22
PROPERTY_NOTIFY = 28
ANY_PROPERTY_TYPE = 0
WAIT_SECONDS = 60

X11.XOpenDisplay.restype = ctypes.c_void_p
X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
X11.XDefaultRootWindow.restype = ctypes.c_ulong
X11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
X11.XInternAtom.restype = ctypes.c_ulong
X11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
X11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
X11.XFlush.argtypes = [ctypes.c_void_p]
X11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
X11.XFree.argtypes = [ctypes.c_void_p]
X11.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
    ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_void_p)]
XTST.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                      ctypes.c_ulong]


class PropertyEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("atom", ctypes.c_ulong), ("time", ctypes.c_ulong), ("state", ctypes.c_int)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("property", PropertyEvent),
                ("pad", ctypes.c_long * 24)]


def window_property(display, window, atom):
    """The bytes of a window's property, or b"" where it has none."""
    actual_type = ctypes.c_ulong()
    actual_format = ctypes.c_int()
    items = ctypes.c_ulong()
    after = ctypes.c_ulong()
    data = ctypes.c_void_p()
    if X11.XGetWindowProperty(display, window, atom, 0, 1 << 20, 0, ANY_PROPERTY_TYPE,
                              ctypes.byref(actual_type), ctypes.byref(actual_format),
                              ctypes.byref(items), ctypes.byref(after),
                              ctypes.byref(data)) != 0 or not data.value:
        return b""
    # Xlib hands 32-bit items as longs.
    unit = {8: 1, 16: 2, 32: ctypes.sizeof(ctypes.c_long)}.get(actual_format.value, 1)
    raw = ctypes.string_at(data.value, items.value * unit)
    X11.XFree(data)
    return raw


def main():
    name = sys.argv[1].encode()
    signal.alarm(WAIT_SECONDS)  # a window that never comes ends the wait
    display = X11.XOpenDisplay(None)
    if not display:
        sys.exit("click_to_window.py: cannot open the display")
    root = X11.XDefaultRootWindow(display)
    clients_atom = X11.XInternAtom(display, b"_NET_CLIENT_LIST", 0)
    names = [X11.XInternAtom(display, b"_NET_WM_NAME", 0),
             X11.XInternAtom(display, b"WM_NAME", 0)]

    def clients():
        raw = window_property(display, root, clients_atom)
        return set(ctypes.cast(raw, ctypes.POINTER(ctypes.c_ulong))[i]
                   for i in range(len(raw) // ctypes.sizeof(ctypes.c_ulong)))

    def named(window):
        return any(window_property(display, window, atom) == name for atom in names)

    X11.XSelectInput(display, root, PROPERTY_CHANGE_MASK)
    before = clients()
    XTST.XTestFakeButtonEvent(display, 1, 1, 0)
    XTST.XTestFakeButtonEvent(display, 1, 0, 0)
    start = time.monotonic()
    X11.XFlush(display)
    event = Event()
    while True:
        X11.XNextEvent(display, ctypes.byref(event))
        if event.type != PROPERTY_NOTIFY or event.property.atom != clients_atom:
            continue
        if any(named(window) for window in clients() - before):
            print(f"{(time.monotonic() - start) * 1000:.1f}")
            return


if __name__ == "__main__":
    main()
