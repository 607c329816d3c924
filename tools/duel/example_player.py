#!/usr/bin/env python3
# An outside player for the duel (docs/duel.md): keeps the board from the duel's messages and
# draws the first free line, horizontal lines first. Run: tools/duel.sh --human cmd:"python3 tools/duel/example_player.py"
import sys

drawn = set()
for message in sys.stdin:
    words = message.split()
    if words[0] == "match":
        low = (12 - int(words[1])) // 2
        high = 12 - low
        lines = [("h", x, y) for x in range(low, high) for y in range(low, high + 1)]
        lines += [("v", x, y) for x in range(low, high + 1) for y in range(low, high)]
        drawn.clear()
    elif words[0] == "line":
        drawn.add((words[1], int(words[2]), int(words[3])))
    elif words[0] == "move":
        line = next(line for line in lines if line not in drawn)
        drawn.add(line)
        print(*line, flush=True)
    elif words[0] == "quit":
        break
