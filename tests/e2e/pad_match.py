#!/usr/bin/env python3
# Plays a whole SMALL match with a virtual gamepad, as the match tests' scripted human does
# (small_match.py): reads each still frame from the game's window, chooses the next line and
# presses the pad's d-pad, or A and a direction, for less than one input step (the probe's
# wait command times the hold where the game reads its pads). Ends when the
# frame is the reference (the last frame of that match, tests/web/small-match-end.bmp).
#
#   pad_match.py DISPLAY WINDOW SCALE PAD-FILE COUNTS-FILE REFERENCE.bmp WORK-DIR
#
# The game runs with sdl_probe loaded, reading pad commands from PAD-FILE and counting into
# COUNTS-FILE (its eight counts: padCommands is the seventh, flips the sixth). The picture is
# the centred SCALE x copy in WINDOW. Prints one line; exits 0 when the match ended on the
# reference frame, 1 when it did not.
import os
import struct
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing left behind in the source tree
import screen_check as sc  # noqa: E402
import small_match as sm  # noqa: E402

BUTTONS = {"ArrowLeft": "dpleft", "ArrowRight": "dpright", "ArrowUp": "dpup",
           "ArrowDown": "dpdown", "Space": "a"}
MOST_ACTIONS = 2000


class Game:
    def __init__(self, display, window, scale, padFile, countsFile, work):
        self.display, self.window, self.scale = display, window, scale
        self.padFile, self.countsFile, self.work = padFile, countsFile, work

    def counts(self):
        data = open(self.countsFile, "rb").read(32)
        return struct.unpack("<8I", data) if len(data) == 32 else (0,) * 8

    def send(self, lines):
        """Writes pad commands and waits until the probe has carried them out."""
        before = self.counts()[6]
        with open(self.padFile, "a") as f:
            f.write("".join(line + "\n" for line in lines))
        deadline = time.monotonic() + 3
        while self.counts()[6] < before + len(lines):
            if time.monotonic() > deadline:
                raise sm.BoardError("the game took no pad command within 3 s")
            time.sleep(0.002)
        if self.counts()[7] != 0:
            raise sm.BoardError("a pad command failed (see the game's standard error)")

    def waitStill(self):
        """Waits until no frame was presented for 120 ms (seven display refreshes)."""
        flips, since = self.counts()[5], time.monotonic()
        deadline = since + 10
        while time.monotonic() - since < 0.12:
            time.sleep(0.01)
            now = self.counts()[5]
            if now != flips:
                flips, since = now, time.monotonic()
            if time.monotonic() > deadline:
                raise sm.BoardError("the screen did not keep still within 10 s")

    def frame(self):
        """The game's picture, at 1 x in 16-bit terms."""
        xwd, ppm = os.path.join(self.work, "pad.xwd"), os.path.join(self.work, "pad.ppm")
        env = dict(os.environ, DISPLAY=self.display)
        subprocess.run(["xwd", "-silent", "-id", self.window, "-out", xwd], check=True, env=env)
        size = subprocess.run(["identify", "-format", "%w %h", "xwd:" + xwd], check=True,
                              capture_output=True, text=True).stdout.split()
        s = self.scale
        left, top = (int(size[0]) - 320 * s) // 2, (int(size[1]) - 240 * s) // 2
        # One pixel of each game pixel's square (the title checks see that they are whole).
        subprocess.run(["convert", "xwd:" + xwd, "-crop", "%dx%d+%d+%d" % (320 * s, 240 * s,
                        left, top), "+repage", "-sample", "320x240!", ppm], check=True)
        return sc.readPpm(ppm)

    def act(self, keys):
        buttons = [BUTTONS[k] for k in keys]
        # Held for 40 ms, two or three passes of the game's loops: one input step (76 ms) or none.
        self.send(["press " + b for b in buttons] + ["wait 40"] +
                  ["release " + b for b in reversed(buttons)])
        self.waitStill()


def main(argv):
    if len(argv) != 8:
        print("usage: pad_match.py DISPLAY WINDOW SCALE PAD-FILE COUNTS-FILE REFERENCE WORK-DIR")
        return 2
    display, window, scale, padFile, countsFile, referencePath, work = argv[1:]
    game = Game(display, window, int(scale), padFile, countsFile, work)
    assets = sc.Assets(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                    "src", "assets"))
    reference = sm.readBmp24(referencePath)
    reader = sm.BoardReader(assets, 8)
    actions, started = 0, time.monotonic()
    shot = None
    try:
        game.waitStill()
        while True:
            for attempt in range(3):
                shot = game.frame()
                if shot.pixels == reference.pixels:
                    print("match: %d pad actions in %.1f s; the last frame equals %s pixel for "
                          "pixel" % (actions, time.monotonic() - started,
                                     os.path.basename(referencePath)))
                    return 0
                try:
                    drawn, (cx, cy) = reader.read(shot.pixels)
                    break
                except sm.BoardError:
                    # A screenshot taken while the X server redraws the window may come out
                    # black: look again.
                    if attempt == 2:
                        raise
                    time.sleep(0.1)
            line = sm.chooseLine(drawn, reader.margin)
            if line is None or actions >= MOST_ACTIONS:
                raise sm.BoardError("no line left to draw")
            game.act(sm.heldToward(line, cx, cy))
            actions += 1
    except (sm.BoardError, sc.CheckError, subprocess.CalledProcessError) as e:
        where = sm.differenceText(reference, shot) if shot is not None else "no frame"
        print("mismatch: after %d pad actions (%s) the screen is not the match's last frame: %s"
              % (actions, e, where))
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
