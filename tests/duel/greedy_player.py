#!/usr/bin/env python3
# An outside player for the duel's tests: keeps the board from the duel's messages, draws a line
# that claims a box when there is one, else the first free line. Once it has claimed AFTER boxes
# in a match (0 unless given) it breaks the rules, once a match, by BAD: "exit" leaves, "late:MS:ANSWER"
# writes ANSWER after MS milliseconds, anything else is written as the answer. Every message it
# is told goes to LOG, after its process id.
# Run: python3 greedy_player.py LOG [BAD [AFTER]]
import os
import sys
import time

log = open(sys.argv[1], "a")
bad = sys.argv[2] if len(sys.argv) > 2 else ""
after = int(sys.argv[3]) if len(sys.argv) > 3 else 0


def boxes(line):
    direction, x, y = line
    return [(x, y - 1), (x, y)] if direction == "h" else [(x - 1, y), (x, y)]


def sides(x, y):
    return [("h", x, y), ("h", x, y + 1), ("v", x, y), ("v", x + 1, y)]


def claims(line):
    return sum(1 for x, y in boxes(line)
               if low <= x < high and low <= y < high
               and all(side in drawn or side == line for side in sides(x, y)))


for message in sys.stdin:
    log.write("%d %s" % (os.getpid(), message))
    log.flush()
    words = message.split()
    if words[0] == "match":
        low = (12 - int(words[1])) // 2
        high = 12 - low
        lines = [("h", x, y) for x in range(low, high) for y in range(low, high + 1)]
        lines += [("v", x, y) for x in range(low, high + 1) for y in range(low, high)]
        drawn = set()
        claimed = 0
        armed = bad
    elif words[0] == "line":
        drawn.add((words[1], int(words[2]), int(words[3])))
    elif words[0] == "move":
        if armed and claimed >= after:
            action, armed = armed, ""
            if action == "exit":
                sys.exit(0)
            if action.startswith("late:"):
                _, ms, action = action.split(":", 2)
                time.sleep(int(ms) / 1000)
            print(action, flush=True)
            continue
        free = [line for line in lines if line not in drawn]
        line = max(free, key=claims)
        claimed += claims(line)
        drawn.add(line)
        print(*line, flush=True)
    elif words[0] == "quit":
        break
