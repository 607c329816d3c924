#!/usr/bin/env python3
# Plays a whole SMALL match in the game's real window as a player would, from the title screen
# with the marker on SMALL, until the result banner shows: it reads the board from screenshots
# of the window (xwd), decides on a still screen, and holds keys (XTest, as xdotool types them,
# to the window with the focus) until the game has done what they were for. Its player takes a
# box whenever it can, else the nearest line that gives the computer no box, else the nearest.
#
#   window_player.py ASSETS_DIR WINDOW SCALE
#
# WINDOW is the game's X window (on $DISPLAY), SCALE its whole enlargement. Prints one line:
# the banner and how long the match took; exits 0 when the banner shows, 1 when the game stops
# answering or the screen is not a SMALL match, 2 when a file or the window cannot be read.
import ctypes
import struct
import subprocess
import sys
import time

import screen_check as sc

SIZE = 8
MARGIN = (12 - SIZE) // 2
LAST = 12 - MARGIN
# The result banner's place on screen and the three banners in the result sheet.
BANNER_AT = (120, 79)
BANNERS = {"YOU WON": (0, 0, 81, 83), "YOU LOST": (81, 0, 81, 83), "TIE": (162, 0, 81, 83)}
# A screen unchanged this long is still: the computer draws a line at every pass of the loop
# (one a display refresh) while it plays.
QUIET_S = 0.06
# How long keys are held at most for the game to take its step.
STEP_LIMIT_S = 2.0
# More actions than this and the match is not ending.
ACTION_LIMIT = 1500


class Stuck(Exception):
    pass


class Keyboard:
    """Presses and releases keys on $DISPLAY through the XTest extension (libXtst, which
    xdotool uses too), without a process a key."""

    def __init__(self):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise sc.CheckError("cannot open the display")

    def press(self, keys, down):
        for key in keys if down else keys[::-1]:
            code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(key.encode()))
            self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)
        self.x11.XSync(self.display, 0)


class Frame:
    """A screenshot of the window, read from xwd's own format; equal frames have equal pixels.
    pixel(i) is the game pixel i (y * 320 + x) in 16-bit terms, the top left of its square."""

    def __init__(self, window, scale):
        data = subprocess.run(["xwd", "-silent", "-id", window], check=True,
                              stdout=subprocess.PIPE).stdout
        head = struct.unpack_from(">25I", data)
        headerSize, width, height, byteOrder = head[0], head[4], head[5], head[7]
        bitsPerPixel, bytesPerLine, ncolors = head[11], head[12], head[19]
        if bitsPerPixel != 32 or (width, height) != (320 * scale, 240 * scale):
            raise sc.CheckError("the window is %dx%d at %d bits a pixel, not %dx%d at 32" % (
                width, height, bitsPerPixel, 320 * scale, 240 * scale))
        self.body = memoryview(data)[headerSize + 12 * ncolors:]
        self.scale, self.bytesPerLine = scale, bytesPerLine
        self.order = "little" if byteOrder == 0 else "big"

    def __eq__(self, other):
        return self.body == other.body

    def pixel(self, i):
        at = (i // 320) * self.scale * self.bytesPerLine + (i % 320) * self.scale * 4
        v = int.from_bytes(self.body[at : at + 4], self.order)
        return sc.to16((v >> 16) & 255, (v >> 8) & 255, v & 255)


class Board:
    """Reads an 8 x 8 match from a frame: the lines drawn (the middle of a line's place, which
    no cursor covers, differs from the fresh board), the cursor's dot (every pixel of the cursor
    sprite), and the banner once the match is over."""

    def __init__(self, assets):
        fresh = sc.matchScreen(assets, SIZE, set(), None).pixels
        self.lines = {}
        for line in sc.boardLines(SIZE):
            x, y, vertical = line
            left, top = (18 * x + 9, 18 * y + 18) if vertical else (18 * x + 18, 18 * y + 9)
            places = [(top + r) * 320 + left + c for r in range(5) for c in range(5)]
            self.lines[line] = [(i, fresh[i]) for i in places]
        sheet = assets.sprites
        sx, sy, w, h = sc.SPR_CURSOR
        self.cursor = [(r * 320 + c, sheet.pixels[(sy + r) * sheet.w + sx + c])
                       for r in range(h) for c in range(w)
                       if sheet.pixels[(sy + r) * sheet.w + sx + c] != assets.spriteKey]
        bx, by = BANNER_AT
        sheet = assets.results
        self.banners = {}
        for name, (sx, sy, w, h) in BANNERS.items():
            places = [((by + r) * 320 + bx + c, (sy + r) * sheet.w + sx + c)
                      for r in range(h) for c in range(w)]
            self.banners[name] = [(i, sheet.pixels[j]) for i, j in places
                                  if sheet.pixels[j] != assets.resultKey]

    def banner(self, frame):
        for name, wanted in self.banners.items():
            if all(frame.pixel(i) == v for i, v in wanted):
                return name
        return None

    def cursorAt(self, frame, dot):
        x, y = dot
        return all(frame.pixel((18 * y + 5) * 320 + 18 * x + 5 + i) == v for i, v in self.cursor)

    def read(self, frame):
        drawn = {line for line, places in self.lines.items()
                 if any(frame.pixel(i) != v for i, v in places)}
        cursors = [(x, y) for x in range(MARGIN, LAST + 1) for y in range(MARGIN, LAST + 1)
                   if self.cursorAt(frame, (x, y))]
        if len(cursors) != 1:
            raise Stuck("the cursor is on %d dots, not one: %s" % (len(cursors), cursors))
        return drawn, cursors[0]


def sidesDrawn(drawn, x, y):
    return sum(line in drawn for line in ((x, y, 0), (x, y, 1), (x + 1, y, 1), (x, y + 1, 0)))


def ends(line):
    x, y, vertical = line
    return (x, y), (x, y + 1) if vertical else (x + 1, y)


def distance(a, b):
    return abs(a[0] - b[0]) + abs(a[1] - b[1])


def chooseLine(drawn, cursor):
    """A box's fourth side, else a line that gives no box its third side, else any free line;
    of each kind the nearest to the cursor. None when every line is drawn."""
    best = None
    for line in sc.boardLines(SIZE):
        if line in drawn:
            continue
        x, y, vertical = line
        beside = [(x, y), (x - 1, y) if vertical else (x, y - 1)]
        most = max(sidesDrawn(drawn, bx, by) for bx, by in beside
                   if MARGIN <= bx < LAST and MARGIN <= by < LAST)
        rank = 0 if most == 3 else 1 if most < 2 else 2
        choice = (rank, min(distance(cursor, end) for end in ends(line)), line)
        best = choice if best is None or choice < best else best
    return None if best is None else best[2]


def keysToward(line, cursor):
    """The keys for one step towards drawing `line`: walk to its nearer end, then Space and the
    direction of the other end."""
    near, far = sorted(ends(line), key=lambda end: distance(cursor, end))
    (cx, cy), (nx, ny) = cursor, near
    if cx != nx:
        return ["Left" if cx > nx else "Right"]
    if cy != ny:
        return ["Up" if cy > ny else "Down"]
    fx, fy = far
    return ["space", "Left" if fx < nx else "Right" if fx > nx else "Up" if fy < ny else "Down"]


class Player:
    """Watches the window and holds keys at it."""

    def __init__(self, window, scale):
        self.window, self.scale = window, scale
        self.keyboard = Keyboard()

    def shoot(self):
        return Frame(self.window, self.scale)

    def still(self):
        """The first frame that stays unchanged for QUIET_S."""
        deadline = time.monotonic() + STEP_LIMIT_S
        last, since = self.shoot(), time.monotonic()
        while time.monotonic() - since < QUIET_S:
            if time.monotonic() > deadline:
                raise Stuck("the screen did not stay still for %.2f s" % QUIET_S)
            time.sleep(0.01)
            now = self.shoot()
            if now != last:
                last, since = now, time.monotonic()
        return last

    def hold(self, keys, done):
        """Holds `keys` until done(frame) says the game has done what they were for, then lets
        them go; returns whether it did within STEP_LIMIT_S."""
        self.keyboard.press(keys, True)
        deadline = time.monotonic() + STEP_LIMIT_S
        try:
            while not done(self.shoot()):
                if time.monotonic() > deadline:
                    return False
                time.sleep(0.004)
            return True
        finally:
            self.keyboard.press(keys, False)


def play(player, board):
    """Starts SMALL from the title and plays until the banner shows; returns the banner's name
    and the number of actions."""
    title = player.still()
    if not player.hold(["space"], lambda frame: frame != title):
        raise Stuck("Space on the title did not start a match")
    actions = misses = 0
    frame = player.still()
    while actions < ACTION_LIMIT:
        name = board.banner(frame)
        if name is not None:
            return name, actions
        drawn, cursor = board.read(frame)
        line = chooseLine(drawn, cursor)
        if line is None:
            raise Stuck("every line is drawn and no banner shows")
        keys = keysToward(line, cursor)
        actions += 1
        if len(keys) == 1:
            # A walk: the arrow held, repeating, until the cursor is level with the line's
            # nearer end; one step too many is put right at the next action.
            stand = min(ends(line), key=lambda end: distance(cursor, end))
            level = (stand[0], cursor[1]) if keys[0] in ("Left", "Right") else (cursor[0], stand[1])
            player.hold(keys, lambda now: board.cursorAt(now, level))
            frame = player.shoot()
            continue
        before = frame
        if player.hold(keys, lambda now: now != before):
            misses = 0
        else:
            # The computer took the line after the screen was read: read it again.
            misses += 1
            if misses == 3:
                raise Stuck("%s held for %.0f s changed nothing (action %d, cursor %s, line %s)" % (
                    "+".join(keys), STEP_LIMIT_S, actions, cursor, line))
        # A line hands the turn to the computer, which draws one at every pass until it is done.
        frame = player.still()
    raise Stuck("no banner after %d actions" % actions)


def main(argv):
    if len(argv) != 4:
        print("usage: window_player.py ASSETS_DIR WINDOW SCALE", file=sys.stderr)
        return 2
    try:
        board = Board(sc.Assets(argv[1]))
        player = Player(argv[2], int(argv[3]))
        started = time.monotonic()
        name, actions = play(player, board)
    except (sc.CheckError, subprocess.CalledProcessError) as e:
        print("cannot play: %s" % e)
        return 2
    except Stuck as e:
        print("stuck: %s" % e)
        return 1
    print("%s after %d actions in %.1f s" % (name, actions, time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
