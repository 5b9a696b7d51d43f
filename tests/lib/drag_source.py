#!/usr/bin/python3
"""A GTK window that offers files to a drag as text/uri-list, for the end-to-end suite.

Usage: drag_source.py X Y SIZE < paths   (the paths NUL-separated on standard input)

The window sits at (X, Y) and is SIZE pixels square; a press inside it and a move past the drag
threshold starts an XDND drag of the given paths. The paths come as raw bytes on standard input
(GTK re-encodes argv as UTF-8) and the URIs are built from those bytes, so a name that is not valid
UTF-8 travels unchanged. The program prints one line and exits when the drag ends: "drag-end"
after a drop the target accepted, "drag-failed <reason>" otherwise (exit 1).
"""

import os
import sys
import urllib.parse

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gtk  # noqa: E402

TITLE = "e2e drag source"


def file_uri(path: bytes) -> str:
    """file:// URI of a local path, every byte outside the unreserved set percent-encoded."""
    return "file://" + urllib.parse.quote(os.path.abspath(path), safe="/")


class DragSource(Gtk.Window):
    def __init__(self, x: int, y: int, size: int, uris: list[str]):
        super().__init__(title=TITLE)
        self.uris = uris
        self.failed = None
        self.set_default_size(size, size)
        self.set_resizable(False)
        self.move(x, y)

        # An EventBox receives the button press that starts the drag; a bare label would not.
        box = Gtk.EventBox()
        box.add(Gtk.Label(label=f"{len(uris)} file(s)"))
        box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
        box.drag_source_add_uri_targets()
        box.connect("drag-data-get", self.on_data_get)
        box.connect("drag-failed", self.on_failed)
        box.connect("drag-end", self.on_end)
        self.add(box)
        self.connect("destroy", Gtk.main_quit)

    def on_data_get(self, _widget, _context, selection, _info, _time):
        selection.set_uris(self.uris)

    def on_failed(self, _widget, _context, result):
        self.failed = result.value_nick
        return False

    def on_end(self, _widget, _context):
        # drag-failed, when it comes, comes before drag-end.
        print(f"drag-failed {self.failed}" if self.failed else "drag-end", flush=True)
        Gtk.main_quit()


def main() -> int:
    paths = [p for p in sys.stdin.buffer.read().split(b"\0") if p]
    if len(sys.argv) != 4 or not paths:
        print(__doc__, file=sys.stderr)
        return 2
    x, y, size = (int(arg) for arg in sys.argv[1:])
    source = DragSource(x, y, size, [file_uri(path) for path in paths])
    source.show_all()
    Gtk.main()
    return 1 if source.failed else 0


if __name__ == "__main__":
    sys.exit(main())
