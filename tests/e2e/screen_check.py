#!/usr/bin/env python3
# Compares a screenshot of the game's window with the screen the game should show, composed
# here from the game's own pictures (the 8-bit BMPs in src/assets) and its screen geometry.
#
#   screen_check.py ASSETS_DIR SHOT.ppm EXPECTED
#
# EXPECTED is one of:
#   title:N       the title screen with the marker on entry N (0 SMALL .. 3 REBOOT)
#   match10-start a fresh 10 x 10 match: empty boxes, dots, cursor on dot (7, 7), scores 0 and 0
#   match10-cursor:X,Y  the same with the cursor on dot (X, Y)
#   match10-line  the same after the human's line from dot (7, 7) to dot (8, 7) and one
#                 computer line, shown highlighted, anywhere else on the board
#
# Everything is compared in the display's 16-bit terms (r >> 3, g >> 2, b >> 3), the whole
# 320 x 240 window. Prints one line starting with "match" or "mismatch" (with what differs) and
# exits 0 on a match, 1 on a mismatch, 2 when a file cannot be read.
import struct
import sys

SCREEN_W = 320
SCREEN_H = 240

# Regions of the sprite sheet and the result sheet (x, y, w, h), as the game names them.
SPR_BOX_EMPTY = (0, 0, 13, 13)
SPR_DOT = (39, 0, 7, 7)
SPR_HLINE_LAST = (39, 7, 13, 5)
SPR_CURSOR = (23, 13, 13, 13)
SPR_VLINE_LAST = (36, 13, 5, 13)
SPR_HLINE_HUMAN = (5, 21, 13, 5)
SPR_VLINE_HUMAN = (18, 13, 5, 13)
SPR_MENU_BAR = (0, 26, 76, 15)
DIGIT_ZERO = (0, 84, 12, 13)
SPRITE_KEY = (247, 0, 255)

MENU_LABELS = ["SMALL", "NORMAL", "LARGE", "REBOOT"]
MARKER_X = 41
MARKER_Y = 146
MARKER_PITCH = 14

# Score digits: the single glyph's left edge and the computer's and the human's rows.
SCORE_X = 270
COMPUTER_SCORE_Y = 30
HUMAN_SCORE_Y = 94

PITCH = 18
CURSOR_START = 7


class CheckError(Exception):
    pass


def to16(r, g, b):
    return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)


def show16(v):
    return "(%d,%d,%d)" % (v >> 11, (v >> 5) & 63, v & 31)


class Picture:
    def __init__(self, w, h, pixels):
        self.w = w
        self.h = h
        self.pixels = pixels  # 16-bit values, row by row


def readBmp(path):
    """An uncompressed 8-bit palettised BMP, converted to 16-bit values."""
    try:
        data = open(path, "rb").read()
    except OSError as e:
        raise CheckError("cannot read %s: %s" % (path, e))
    if data[:2] != b"BM" or len(data) < 54:
        raise CheckError("%s is not a BMP file" % path)
    offset = struct.unpack_from("<I", data, 10)[0]
    headerSize, w, h, _, bpp, compression = struct.unpack_from("<IiiHHI", data, 14)
    colours = struct.unpack_from("<I", data, 46)[0] or 256
    if bpp != 8 or compression != 0:
        raise CheckError("%s: expected 8 bits per pixel, uncompressed" % path)
    paletteAt = 14 + headerSize
    palette = []
    for i in range(colours):
        b, g, r = data[paletteAt + 4 * i : paletteAt + 4 * i + 3]
        palette.append(to16(r, g, b))
    palette += [0] * (256 - len(palette))
    stride = (w + 3) & ~3
    rows = abs(h)
    pixels = []
    for row in range(rows):
        fileRow = rows - 1 - row if h > 0 else row
        start = offset + fileRow * stride
        pixels.extend(palette[i] for i in data[start : start + w])
    if len(pixels) != w * rows:
        raise CheckError("%s is cut short" % path)
    return Picture(w, rows, pixels)


def readPpmBytes(path):
    """A binary PPM (P6, 8 bits a channel): width, height and the RGB bytes."""
    try:
        data = open(path, "rb").read()
    except OSError as e:
        raise CheckError("cannot read %s: %s" % (path, e))
    fields = []
    pos = 0
    while len(fields) < 4:
        while pos < len(data) and data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while end < len(data) and not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    if fields[0] != b"P6" or fields[3] != b"255":
        raise CheckError("%s is not an 8-bit binary PPM" % path)
    w, h = int(fields[1]), int(fields[2])
    body = data[pos : pos + 3 * w * h]
    if len(body) != 3 * w * h:
        raise CheckError("%s is cut short" % path)
    return w, h, body


def readPpm(path):
    """A binary PPM as a picture of 16-bit colours."""
    w, h, body = readPpmBytes(path)
    pixels = [to16(body[i], body[i + 1], body[i + 2]) for i in range(0, len(body), 3)]
    return Picture(w, h, pixels)


class Screen:
    """A composed screen that remembers which element last drew each pixel."""

    def __init__(self, background, name):
        self.pixels = list(background.pixels)
        self.owner = [name] * (SCREEN_W * SCREEN_H)

    def blit(self, sheet, region, x, y, key, name):
        sx, sy, w, h = region
        for row in range(h):
            dy = y + row
            if dy < 0 or dy >= SCREEN_H:
                continue
            for col in range(w):
                dx = x + col
                if dx < 0 or dx >= SCREEN_W:
                    continue
                v = sheet.pixels[(sy + row) * sheet.w + sx + col]
                if v != key:
                    self.pixels[dy * SCREEN_W + dx] = v
                    self.owner[dy * SCREEN_W + dx] = name


class Assets:
    def __init__(self, folder):
        self.board = readBmp(folder + "/board.bmp")
        self.title = readBmp(folder + "/title.bmp")
        self.sprites = readBmp(folder + "/sprites.bmp")
        self.results = readBmp(folder + "/results.bmp")
        for name in ("board", "title"):
            pic = getattr(self, name)
            if (pic.w, pic.h) != (SCREEN_W, SCREEN_H):
                raise CheckError("%s.bmp is %dx%d, not the screen's size" % (name, pic.w, pic.h))
        self.spriteKey = to16(*SPRITE_KEY)
        self.resultKey = 0  # the result sheet's key: whatever converts to black


def titleScreen(assets, entry):
    screen = Screen(assets.title, "title background")
    screen.blit(
        assets.sprites,
        SPR_MENU_BAR,
        MARKER_X,
        MARKER_Y + MARKER_PITCH * entry,
        assets.spriteKey,
        "marker on " + MENU_LABELS[entry],
    )
    return screen


def hlineAt(x, y):
    return (PITCH * x + 14, PITCH * y + 9)


def vlineAt(x, y):
    return (PITCH * x + 9, PITCH * y + 14)


def matchScreen(assets, size, humanLines, computerLast, cursor=(CURSOR_START, CURSOR_START)):
    """A match board as the game draws it: background, both scores, every box and dot with the
    owned lines in the renderer's order, then the cursor on its dot (x, y). humanLines holds
    (x, y, vertical); computerLast is the computer's one (highlighted) line or None. No dot is
    marked."""
    margin = (12 - size) // 2
    spr = assets.sprites
    key = assets.spriteKey
    screen = Screen(assets.board, "board background")
    screen.blit(assets.results, DIGIT_ZERO, SCORE_X, COMPUTER_SCORE_Y, 0, "computer score 0")
    screen.blit(assets.results, DIGIT_ZERO, SCORE_X, HUMAN_SCORE_Y, 0, "human score 0")
    for x in range(margin, 12 - margin):
        for y in range(margin, 12 - margin):
            screen.blit(spr, SPR_BOX_EMPTY, PITCH * x + 14, PITCH * y + 15, key, "box %d,%d" % (x, y))
    for x in range(margin, 13 - margin):
        for y in range(margin, 13 - margin):
            screen.blit(spr, SPR_DOT, PITCH * x + 8, PITCH * y + 8, key, "dot %d,%d" % (x, y))
            if (x, y, 0) in humanLines:
                screen.blit(spr, SPR_HLINE_HUMAN, *hlineAt(x, y), key, "human hline %d,%d" % (x, y))
            if (x, y, 1) in humanLines:
                screen.blit(spr, SPR_VLINE_HUMAN, *vlineAt(x, y), key, "human vline %d,%d" % (x, y))
            if computerLast == (x, y, 0):
                screen.blit(spr, SPR_HLINE_LAST, *hlineAt(x, y), key, "last hline %d,%d" % (x, y))
            if computerLast == (x, y, 1):
                screen.blit(spr, SPR_VLINE_LAST, *vlineAt(x, y), key, "last vline %d,%d" % (x, y))
    cx, cy = PITCH * cursor[0] + 5, PITCH * cursor[1] + 5
    screen.blit(spr, SPR_CURSOR, cx, cy, key, "cursor at dot %d,%d" % cursor)
    return screen


def differences(expected, shot):
    return [i for i in range(SCREEN_W * SCREEN_H) if expected.pixels[i] != shot.pixels[i]]


def describe(expected, shot, diffs):
    """What differs: how many pixels, their bounds, and the elements that should be there."""
    xs = [i % SCREEN_W for i in diffs]
    ys = [i // SCREEN_W for i in diffs]
    elements = []
    for i in diffs:
        if expected.owner[i] not in elements:
            elements.append(expected.owner[i])
    first = diffs[0]
    return "%d pixels differ within x %d..%d, y %d..%d; first at (%d,%d): expected %s, got %s; " \
        "elements there: %s" % (
            len(diffs), min(xs), max(xs), min(ys), max(ys), first % SCREEN_W, first // SCREEN_W,
            show16(expected.pixels[first]), show16(shot.pixels[first]),
            ", ".join(elements[:8]) + (" ..." if len(elements) > 8 else ""))


def whichTitle(assets, shot):
    for entry in range(4):
        if not differences(titleScreen(assets, entry), shot):
            return entry
    return None


def checkTitle(assets, shot, entry):
    expected = titleScreen(assets, entry)
    diffs = differences(expected, shot)
    if not diffs:
        return True, "match: title screen, marker on %s" % MENU_LABELS[entry]
    other = whichTitle(assets, shot)
    if other is not None:
        return False, "mismatch: the title screen shows the marker on %s, not %s" % (
            MENU_LABELS[other], MENU_LABELS[entry])
    return False, "mismatch: title screen with the marker on %s: %s" % (
        MENU_LABELS[entry], describe(expected, shot, diffs))


def boardLines(size):
    margin = (12 - size) // 2
    last = 12 - margin
    lines = [(x, y, 0) for x in range(margin, last) for y in range(margin, last + 1)]
    lines += [(x, y, 1) for x in range(margin, last + 1) for y in range(margin, last)]
    return lines


def lineRect(line):
    x, y, vertical = line
    if vertical:
        return vlineAt(x, y) + (5, 13)
    return hlineAt(x, y) + (13, 5)


def checkMatchStart(assets, shot, cursor=(CURSOR_START, CURSOR_START)):
    expected = matchScreen(assets, 10, set(), None, cursor)
    diffs = differences(expected, shot)
    if not diffs:
        return True, "match: 10x10 board, dots 1..11, cursor on dot %d,%d, scores 0 and 0" % cursor
    return False, "mismatch: fresh 10x10 match, cursor on dot %d,%d: %s" % (
        cursor + (describe(expected, shot, diffs),))


def checkMatchLine(assets, shot):
    human = {(CURSOR_START, CURSOR_START, 0)}
    base = matchScreen(assets, 10, human, None)
    diffs = differences(base, shot)
    if not diffs:
        return False, "mismatch: the human's line is there but no computer line is"
    # The computer's line is one whose rectangle holds pixels that differ from the board
    # without it; of those, the one that leaves the fewest differences.
    best = None
    for line in boardLines(10):
        if line in human:
            continue
        x, y, w, h = lineRect(line)
        if not any(x <= i % SCREEN_W < x + w and y <= i // SCREEN_W < y + h for i in diffs):
            continue
        expected = matchScreen(assets, 10, human, line)
        left = differences(expected, shot)
        if not left:
            kind = "vertical" if line[2] else "horizontal"
            return True, "match: human line 7,7-8,7; computer's highlighted %s line at " \
                "dot %d,%d" % (kind, line[0], line[1])
        if best is None or len(left) < len(best[2]):
            best = (line, expected, left)
    if best is None:
        return False, "mismatch: 10x10 match after the human's line 7,7-8,7, no computer line " \
            "found: " + describe(base, shot, diffs)
    line, expected, left = best
    return False, "mismatch: 10x10 match after the human's line 7,7-8,7, with the computer's " \
        "line at %s %d,%d: %s" % ("vertical" if line[2] else "horizontal", line[0], line[1],
                                 describe(expected, shot, left))


def main(argv):
    if len(argv) != 4:
        print("usage: screen_check.py ASSETS_DIR SHOT.ppm "
              "title:N|match10-start|match10-cursor:X,Y|match10-line")
        return 2
    folder, shotPath, expected = argv[1:]
    try:
        assets = Assets(folder)
        shot = readPpm(shotPath)
        if (shot.w, shot.h) != (SCREEN_W, SCREEN_H):
            print("mismatch: the window is %dx%d, not %dx%d" % (shot.w, shot.h, SCREEN_W, SCREEN_H))
            return 1
        if expected.startswith("title:"):
            ok, message = checkTitle(assets, shot, int(expected[6:]))
        elif expected == "match10-start":
            ok, message = checkMatchStart(assets, shot)
        elif expected.startswith("match10-cursor:"):
            x, y = expected[15:].split(",")
            ok, message = checkMatchStart(assets, shot, (int(x), int(y)))
        elif expected == "match10-line":
            ok, message = checkMatchLine(assets, shot)
        else:
            print("unknown screen: " + expected)
            return 2
    except CheckError as e:
        print("error: %s" % e)
        return 2
    print(message)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
