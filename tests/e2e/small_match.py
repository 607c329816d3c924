# The scripted human of tests/support/scripted_human.cpp, for the tests that play a whole match
# through a real front end (the page in a browser, the program with a gamepad): reads the board
# and the cursor from a frame, chooses the next line as the match tests' scripted human does,
# and tells which buttons get on with drawing it. A 8 x 8 match played so ends on exactly the
# frame the match tests save (tests/web/small-match-end.bmp).
import struct

import screen_check as sc


class BoardError(Exception):
    pass


def lineOnBoard(line, margin):
    x, y, vertical = line
    last = 12 - margin
    return margin <= x <= last and margin <= y <= last and (y < last if vertical else x < last)


def boxOnBoard(x, y, margin):
    return margin <= x < 12 - margin and margin <= y < 12 - margin


def sidesDrawn(drawn, x, y):
    return sum(line in drawn for line in ((x, y, 0), (x, y, 1), (x + 1, y, 1), (x, y + 1, 0)))


def chooseLine(drawn, margin):
    """The fourth side of a box, else a line that gives no box its third side, else any free
    line; of each kind the first in row order. None when no line is free."""
    best, bestRank = None, 4
    for y in range(13):
        for x in range(13):
            for vertical in (0, 1):
                line = (x, y, vertical)
                if not lineOnBoard(line, margin) or line in drawn:
                    continue
                near = (x - 1, y) if vertical else (x, y - 1)
                most = max([sidesDrawn(drawn, bx, by) for bx, by in ((x, y), near)
                            if boxOnBoard(bx, by, margin)] or [0])
                rank = 0 if most == 3 else 1 if most < 2 else 2
                if rank < bestRank:
                    best, bestRank = line, rank
    return best


def heldToward(line, cx, cy):
    """The keys that get on with drawing `line` from the cursor at (cx, cy): walk to the nearer
    of its ends, then Space and the direction of the other end."""
    x, y, vertical = line
    farX, farY = (x, y + 1) if vertical else (x + 1, y)
    nearFirst = abs(cx - x) + abs(cy - y) <= abs(cx - farX) + abs(cy - farY)
    standX, standY = (x, y) if nearFirst else (farX, farY)
    if cx != standX:
        return ["ArrowLeft" if cx > standX else "ArrowRight"]
    if cy != standY:
        return ["ArrowUp" if cy > standY else "ArrowDown"]
    if vertical:
        return ["Space", "ArrowDown" if nearFirst else "ArrowUp"]
    return ["Space", "ArrowRight" if nearFirst else "ArrowLeft"]


class BoardReader:
    """Reads a board of `size` from a frame: the lines drawn (the middle of a line's place,
    which no cursor covers, differs from the fresh board) and the cursor's dot (every pixel of
    the cursor sprite, drawn over all else)."""

    def __init__(self, assets, size):
        self.margin = (12 - size) // 2
        last = 12 - self.margin
        self.fresh = sc.matchScreen(assets, size, set(), None).pixels
        self.lines = {}
        for line in sc.boardLines(size):
            x, y, vertical = line
            left, top = (18 * x + 9, 18 * y + 18) if vertical else (18 * x + 18, 18 * y + 9)
            self.lines[line] = [(top + r) * 320 + left + c for r in range(5) for c in range(5)]
        sx, sy, w, h = sc.SPR_CURSOR
        sheet = assets.sprites
        self.cursor = [(r * 320 + c, sheet.pixels[(sy + r) * sheet.w + sx + c])
                       for r in range(h) for c in range(w)
                       if sheet.pixels[(sy + r) * sheet.w + sx + c] != assets.spriteKey]
        self.dots = [(x, y) for x in range(self.margin, last + 1)
                     for y in range(self.margin, last + 1)]

    def read(self, pixels):
        drawn = {line for line, places in self.lines.items()
                 if any(pixels[i] != self.fresh[i] for i in places)}
        cursors = [(x, y) for x, y in self.dots
                   if all(pixels[(18 * y + 5) * 320 + 18 * x + 5 + i] == v for i, v in self.cursor)]
        if len(cursors) != 1:
            raise BoardError("the cursor is on %d dots, not one: %s" % (len(cursors), cursors))
        return drawn, cursors[0]


def differenceText(expected, got):
    diffs = [i for i in range(320 * 240) if expected.pixels[i] != got.pixels[i]]
    if not diffs:
        return "no pixel differs"
    xs, ys = [i % 320 for i in diffs], [i // 320 for i in diffs]
    return "%d pixels differ within x %d..%d, y %d..%d" % (
        len(diffs), min(xs), max(xs), min(ys), max(ys))


def readBmp24(path):
    """An uncompressed 24-bit BMP (as SDL_SaveBMP writes a 16-bit screen) in 16-bit terms."""
    data = open(path, "rb").read()
    offset = struct.unpack_from("<I", data, 10)[0]
    w, h, _, bpp = struct.unpack_from("<iiHH", data, 18)
    if data[:2] != b"BM" or bpp != 24:
        raise BoardError("%s is not a 24-bit BMP" % path)
    stride = (3 * w + 3) & ~3
    pixels = []
    for row in range(abs(h)):
        start = offset + (abs(h) - 1 - row if h > 0 else row) * stride
        line = data[start:start + 3 * w]
        pixels.extend(sc.to16(line[i + 2], line[i + 1], line[i]) for i in range(0, 3 * w, 3))
    return sc.Picture(w, abs(h), pixels)
