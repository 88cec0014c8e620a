#!/usr/bin/python3
# Vesker on sway (its XWayland), driven with a pointer as a hand drives it:
# a drag on the skin moves the window (sway refuses a program's own moves, so
# the window manager moves it), and a right click on the icon in swaybar,
# which draws no menu of its own, opens the program's menu, whose items work.
# Run by sway.sh inside the session; the pointer is wayvnc's, reached on its
# UNIX socket (the first argument).
import json
import struct
import socket
import subprocess
import sys
import time

failures = 0


def check(name, want, got):
    global failures
    if want == got:
        print(f"ok   {name}")
    else:
        failures += 1
        print(f"FAIL {name}: expected {want!r}, got {got!r}")


def wait_for(what, seconds=20):
    """What's value once it is true, or its last value after the deadline."""
    deadline = time.monotonic() + seconds
    while True:
        value = what()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


class Pointer:
    """The compositor's pointer through a VNC server (RFB 3.8, no authentication)."""

    def __init__(self, path):
        self.link = socket.socket(socket.AF_UNIX)
        self.link.connect(path)
        self.receive(12)
        self.link.sendall(b"RFB 003.008\n")
        kinds = self.receive(self.receive(1)[0])
        if 1 not in kinds:
            sys.exit(f"the VNC server asks for authentication ({list(kinds)})")
        self.link.sendall(b"\x01")
        if struct.unpack(">I", self.receive(4))[0] != 0:
            sys.exit("the VNC server refused the connection")
        self.link.sendall(b"\x01")  # shared
        self.receive(4)  # the size
        self.bytes_per_pixel = self.receive(16)[0] // 8
        self.receive(struct.unpack(">I", self.receive(4))[0])  # the desktop's name
        self.x = self.y = self.buttons = 0

    def receive(self, count):
        data = bytearray()
        while len(data) < count:
            chunk = self.link.recv(min(count - len(data), 1 << 20))
            if not chunk:
                raise EOFError("the VNC server closed the connection")
            data += chunk
        return bytes(data)

    def send(self):
        self.link.sendall(struct.pack(">BBHH", 5, self.buttons, self.x, self.y))
        self.sync()

    def sync(self):
        """Until the server has handled every event sent: it answers a
        request for a picture after them."""
        self.link.sendall(struct.pack(">BBHHHH", 3, 0, 0, 0, 1, 1))
        while True:
            kind = self.receive(1)[0]
            if kind == 0:  # the picture: its rectangles, raw
                _, count = struct.unpack(">BH", self.receive(3))
                for _ in range(count):
                    _, _, width, height, encoding = struct.unpack(">HHHHi", self.receive(12))
                    if encoding != 0:
                        sys.exit(f"the VNC server sent encoding {encoding}")
                    self.receive(width * height * self.bytes_per_pixel)
                return
            if kind == 2:  # a bell
                continue
            if kind == 3:  # cut text
                self.receive(struct.unpack(">3xI", self.receive(7))[0])
                continue
            sys.exit(f"the VNC server sent message {kind}")

    def move(self, x, y):
        self.x, self.y = x, y
        self.send()

    def press(self, mask):
        self.buttons |= mask
        self.send()

    def release(self, mask):
        self.buttons &= ~mask
        self.send()


def views():
    tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], capture_output=True,
                                     text=True, check=True).stdout)
    found = []

    def walk(node):
        if node.get("shell") == "xwayland":
            found.append(node)
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)
    walk(tree)
    return found


def window_place():
    for view in views():
        if (view.get("window_properties") or {}).get("instance") == "vesker":
            return view["rect"]["x"], view["rect"]["y"]
    return None


def menu_window():
    """The program's menu: its X11 window other than the main one, mapped."""
    listing = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True,
                             text=True).stdout
    for line in listing.splitlines():
        if '("vesker" "Vesker")' in line and " 400x201+" not in line:
            size, _, where = line.split()[-2].partition("+")
            width, height = map(int, size.split("x"))
            x, y = map(int, where.split("+"))
            window = line.split()[0]
            state = subprocess.run(["xwininfo", "-id", window], capture_output=True,
                                   text=True).stdout
            if "IsViewable" in state and width > 40 and height > 40:
                return x, y, width, height
    return None


pointer = Pointer(sys.argv[1])

# sway places the window itself (centred, floating: its size is fixed). The
# program has seen where: sway.sh waited for its icon, made after its first
# paint.
place = wait_for(window_place)
if place is None:
    print("FAIL the window is on sway")
    sys.exit(1)

# A drag on the skin: pressed at the bare skin left of the field, then small
# steps until the window follows (the window manager's move has begun),
# then 50 px right and 30 down, let go.
start = (place[0] + 60, place[1] + 60)
pointer.move(*start)
pointer.press(1)
follows = None
for step in range(1, 200):
    pointer.move(start[0] + step, start[1])
    if window_place() != place:
        follows = (pointer.x, pointer.y, *window_place())
        break
    time.sleep(0.02)
check("a drag on the skin: the window follows the pointer", True, follows is not None)
if follows:
    pointer.move(follows[0] + 50, follows[1] + 30)
    pointer.release(1)
    want = (follows[2] + 50, follows[3] + 30)
    check("the window ends where the pointer took it", want,
          wait_for(lambda: window_place() == want and want) or window_place())
moved = window_place()

# A right click on the icon at the bar's right end (the only icon, and no
# status text): the program's own menu.
outputs = json.loads(subprocess.run(["swaymsg", "-t", "get_outputs"], capture_output=True,
                                    text=True, check=True).stdout)
pointer.move(outputs[0]["rect"]["width"] - 8, 8)
pointer.press(4)
pointer.release(4)
menu = wait_for(menu_window)
check("a right click on the icon in swaybar opens the program's menu", True, menu is not None)
if menu:
    x, y, width, height = menu
    # Its last item, "Exit", reached as a hand reaches it: the program ends
    # and saves where it is.
    for step in range(10):
        pointer.move(x + width // 2 + step, y + height - 20 + step)
    pointer.press(1)
    pointer.release(1)
print(f"moved {moved[0]} {moved[1]}" if moved else "moved none")
sys.exit(1 if failures else 0)
