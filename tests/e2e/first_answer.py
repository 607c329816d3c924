#!/usr/bin/env python3
# Starts a SMALL match in the game's real window from the title screen with the marker on
# SMALL, draws one line as a player would (walks the cursor to it, then Space and an arrow), and
# waits for the computer's answer: prints each line the computer drew, one a line, as "h X Y"
# or "v X Y" (the horizontal or vertical line from dot (X, Y)).
#
#   first_answer.py ASSETS_DIR WINDOW SCALE h|v X Y
#
# WINDOW is the game's X window (on $DISPLAY), SCALE its whole enlargement. Exits 0 when the
# computer answered, 1 when the game did not do what the keys were for, 2 when a file or the
# window cannot be read.
import subprocess
import sys
import time

import screen_check as sc
import window_player as wp

# A walk takes at most this many steps on the 8 x 8 board.
WALK_LIMIT = 40
# How long the computer may take to answer: a pass of the game's loop under an emulator can
# outlast the time a screen must stay unchanged to be still.
ANSWER_LIMIT_S = 10.0


def answered(player, board, line):
    """Waits for the computer's answer to `line`; returns the still frame that shows it."""
    deadline = time.monotonic() + ANSWER_LIMIT_S
    while True:
        frame = player.still()
        drawn, _ = board.read(frame)
        if drawn - {line} or time.monotonic() > deadline:
            return frame
        time.sleep(0.05)


def drawOne(player, board, line):
    """Draws `line` from the match's first frame; returns the still frame after the answer."""
    title = player.still()
    if not player.hold(["space"], lambda frame: frame != title):
        raise wp.Stuck("Space on the title did not start a match")
    frame = player.still()
    for _ in range(WALK_LIMIT):
        drawn, cursor = board.read(frame)
        if drawn:
            raise wp.Stuck("lines were drawn before the player's first: %s" % sorted(drawn))
        keys = wp.keysToward(line, cursor)
        if len(keys) == 1:
            stand = min(wp.ends(line), key=lambda end: wp.distance(cursor, end))
            level = (stand[0], cursor[1]) if keys[0] in ("Left", "Right") else (cursor[0], stand[1])
            if not player.hold(keys, lambda now: board.cursorAt(now, level)):
                raise wp.Stuck("%s held did not move the cursor from %s" % (keys[0], cursor))
            frame = player.shoot()
            continue
        before = frame
        if not player.hold(keys, lambda now: now != before):
            raise wp.Stuck("%s held did not draw %s" % ("+".join(keys), line))
        return answered(player, board, line)
    raise wp.Stuck("the cursor did not reach %s" % (line,))


def main(argv):
    if len(argv) != 7 or argv[4] not in ("h", "v"):
        print("usage: first_answer.py ASSETS_DIR WINDOW SCALE h|v X Y", file=sys.stderr)
        return 2
    line = (int(argv[5]), int(argv[6]), 1 if argv[4] == "v" else 0)
    try:
        board = wp.Board(sc.Assets(argv[1]))
        player = wp.Player(argv[2], int(argv[3]))
        frame = drawOne(player, board, line)
        drawn, _ = board.read(frame)
    except (sc.CheckError, subprocess.CalledProcessError) as e:
        print("cannot play: %s" % e)
        return 2
    except wp.Stuck as e:
        print("stuck: %s" % e)
        return 1
    if line not in drawn:
        print("stuck: the player's line %s is not on the board" % (line,))
        return 1
    answers = sorted(drawn - {line}, key=lambda l: (l[1], l[0], l[2]))
    if not answers:
        print("stuck: the computer did not answer")
        return 1
    for x, y, vertical in answers:
        print("%s %d %d" % ("v" if vertical else "h", x, y))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
