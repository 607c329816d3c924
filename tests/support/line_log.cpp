// Test support: the lines of a match in the order they were drawn, and their replay.
#include "line_log.h"

#include "match/computer.h"
#include "match/strong_computer.h"
#include "platform/c_random.h"

#include <algorithm>

void LineLog::start() {
    lines.clear();
    std::copy(&LineGrid[0][0], &LineGrid[0][0] + GRID_CELLS * GRID_CELLS, &seen[0][0]);
}

void LineLog::note() {
    std::vector<DrawnLine> human;
    for (int x = 0; x < GRID_CELLS; x++) {
        for (int y = 0; y < GRID_CELLS; y++) {
            for (int vertical = 0; vertical < 2; vertical++) {
                const Owner now = lineOwner(x, y, vertical);
                Owner &before = vertical ? seen[x][y].vertical : seen[x][y].horizontal;
                if (now != OWNER_NONE && before == OWNER_NONE) {
                    const DrawnLine drawn = {{x, y, vertical}, now};
                    if (now == OWNER_COMPUTER) {
                        lines.push_back(drawn);
                    } else {
                        human.push_back(drawn);
                    }
                }
                before = now;
            }
        }
    }
    lines.insert(lines.end(), human.begin(), human.end());
}

int firstComputerLineNotDrawnBy(const std::vector<DrawnLine> &log, int size, int (*move)()) {
    useBoard(size);
    resetCRandom();
    resetComputerState();
    resetStrongComputer();
    for (size_t i = 0; i < log.size(); i++) {
        const Line &line = log[i].line;
        if (log[i].owner != OWNER_COMPUTER) {
            drawLine(line.x, line.y, line.vertical, log[i].owner);
            continue;
        }
        move();
        if (!(Line{lastCpuX, lastCpuY, lastCpuVertical} == line) ||
            lineOwner(line.x, line.y, line.vertical) != OWNER_COMPUTER) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
