#!/usr/bin/env python3
# Checks that a screenshot of the game's enlarged window is an exact N x copy of a 320 x 240
# frame, each game pixel an N x N square of one colour, and writes that frame back at 1 x so
# that screen_check.py can compare it with the expected screen.
#
#   unscale_shot.py SHOT.ppm N OUT.ppm
#
# Colours are compared in the display's 16-bit terms (r >> 3, g >> 2, b >> 3), as the game
# draws in 16 bits and the library may widen them to 24 bits with different low bits. Prints one
# line; exits 0 when the shot is an exact copy, 1 when it is not, 2 when a file cannot be used.
import sys

from screen_check import CheckError, readPpmBytes

GAME_W = 320
GAME_H = 240


def rows16(w, h, body):
    """The shot's rows, each a list of 16-bit colours."""
    colours = [((body[i] >> 3) << 11) | ((body[i + 1] >> 2) << 5) | (body[i + 2] >> 3)
               for i in range(0, 3 * w * h, 3)]
    return [colours[y * w : (y + 1) * w] for y in range(h)]


def firstUneven(rows, n, gy):
    """The first window pixel of game row gy that differs from the top-left of its square."""
    for gx in range(GAME_W):
        colour = rows[gy * n][gx * n]
        for dy in range(n):
            for dx in range(n):
                if rows[gy * n + dy][gx * n + dx] != colour:
                    return gx, gx * n + dx, gy * n + dy


def unscale(w, h, body, n):
    """The 1 x frame as RGB bytes, or an error message naming the first uneven square."""
    if (w, h) != (GAME_W * n, GAME_H * n):
        return None, "the window is %dx%d, not %dx%d" % (w, h, GAME_W * n, GAME_H * n)
    rows = rows16(w, h, body)
    frame = bytearray()
    for gy in range(GAME_H):
        top = rows[gy * n]
        corners = top[0::n]
        even = all(rows[gy * n + dy] == top for dy in range(1, n)) and all(
            top[dx::n] == corners for dx in range(1, n))
        if not even:
            gx, x, y = firstUneven(rows, n, gy)
            return None, "game pixel (%d,%d) is not one colour: window pixel (%d,%d) differs " \
                "from (%d,%d)" % (gx, gy, x, y, gx * n, gy * n)
        rowStart = 3 * gy * n * w
        for gx in range(GAME_W):
            corner = rowStart + 3 * gx * n
            frame += body[corner : corner + 3]
    return bytes(frame), None


def main(argv):
    if len(argv) != 4:
        print("usage: unscale_shot.py SHOT.ppm N OUT.ppm")
        return 2
    try:
        w, h, body = readPpmBytes(argv[1])
        n = int(argv[2])
    except (CheckError, ValueError) as e:
        print("error: %s" % e)
        return 2
    frame, problem = unscale(w, h, body, n)
    if problem:
        print("not an exact %d x copy: %s" % (n, problem))
        return 1
    with open(argv[3], "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (GAME_W, GAME_H))
        out.write(frame)
    print("an exact %d x copy: every game pixel is a %dx%d square of one colour" % (n, n, n))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
