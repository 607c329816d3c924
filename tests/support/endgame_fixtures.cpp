// Test support for the strong computer's endgames: boards drawn as text and a plain minimax.
#include "endgame_fixtures.h"

#include "match/board.h"
#include "match/tally.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

// Whether the line of the board's own lattice is on the board.
bool onBoard(int x, int y, int vertical) {
    const int m = boardMargin;
    const int last = boardLastDot();
    return x >= m && y >= m && x <= last && y <= last && (vertical ? y < last : x < last);
}

// The minimax's view: each free line's boxes (as bits of the free lines each box has left).
struct Game {
    int lines;
    // For each free line, the masks of free lines of the one or two boxes beside it.
    std::vector<std::vector<uint32_t>> boxesOf;
    std::vector<int8_t> memo; // by the mask of lines drawn; 127 for not yet valued
};

int value(Game &game, uint32_t drawn) {
    int8_t &known = game.memo[drawn];
    if (known != 127) {
        return known;
    }
    int best = -1000;
    bool any = false;
    for (int l = 0; l < game.lines; l++) {
        const uint32_t bit = 1u << l;
        if (drawn & bit) {
            continue;
        }
        any = true;
        const uint32_t after = drawn | bit;
        int completed = 0;
        for (uint32_t box : game.boxesOf[l]) {
            completed += (box & ~after) == 0 ? 1 : 0;
        }
        const int v = completed > 0 ? completed + value(game, after) : -value(game, after);
        best = v > best ? v : best;
    }
    known = static_cast<int8_t>(any ? best : 0);
    return known;
}

Game gameOfBoard(const std::vector<FreeLine> &free) {
    if (free.size() > 24) {
        throw std::runtime_error("too many free lines for the plain minimax");
    }
    Game game;
    game.lines = static_cast<int>(free.size());
    game.boxesOf.resize(free.size());
    auto indexOf = [&](int x, int y, int vertical) {
        for (size_t i = 0; i < free.size(); i++) {
            if (free[i].x == x && free[i].y == y && free[i].vertical == vertical) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    for (size_t i = 0; i < free.size(); i++) {
        const FreeLine &l = free[i];
        // The boxes beside it: below and above a horizontal line, right and left of a vertical.
        const int boxes[2][2] = {{l.x, l.y},
                                 {l.vertical ? l.x - 1 : l.x, l.vertical ? l.y : l.y - 1}};
        for (const auto &b : boxes) {
            const int bx = b[0], by = b[1];
            if (bx < boardMargin || by < boardMargin || bx > boardLastBox() ||
                by > boardLastBox()) {
                continue;
            }
            const int sides[4][3] = {{bx, by, 0}, {bx, by + 1, 0}, {bx, by, 1}, {bx + 1, by, 1}};
            uint32_t mask = 0;
            for (const auto &s : sides) {
                const int j = indexOf(s[0], s[1], s[2]);
                if (j >= 0) {
                    mask |= 1u << j;
                }
            }
            game.boxesOf[i].push_back(mask);
        }
    }
    game.memo.assign(size_t{1} << free.size(), 127);
    return game;
}

// Whether the side to move wins the game of control from `drawn`, by the memo `wins` (0 lost,
// 1 won, -1 not yet valued).
bool winsControl(const Game &game, std::vector<int8_t> &wins, uint32_t drawn) {
    int8_t &known = wins[drawn];
    if (known >= 0) {
        return known == 1;
    }
    bool won = false;
    for (int l = 0; l < game.lines && !won; l++) {
        const uint32_t bit = 1u << l;
        if (drawn & bit) {
            continue;
        }
        const uint32_t after = drawn | bit;
        bool completes = false;
        for (uint32_t box : game.boxesOf[l]) {
            completes = completes || (box & ~after) == 0;
        }
        won = completes ? winsControl(game, wins, after) : !winsControl(game, wins, after);
    }
    known = won ? 1 : 0;
    return won;
}

// Whether drawing `line` makes a box's third side: not safe.
bool givesThirdSide(const FreeLine &line) {
    const int boxes[2][2] = {
        {line.x, line.y},
        {line.vertical ? line.x - 1 : line.x, line.vertical ? line.y : line.y - 1}};
    for (const auto &b : boxes) {
        if (b[0] < boardMargin || b[1] < boardMargin || b[0] > boardLastBox() ||
            b[1] > boardLastBox()) {
            continue;
        }
        int drawnSides = 0;
        drawnSides += isDrawn(lineOwner(b[0], b[1], 0)) ? 1 : 0;
        drawnSides += isDrawn(lineOwner(b[0], b[1] + 1, 0)) ? 1 : 0;
        drawnSides += isDrawn(lineOwner(b[0], b[1], 1)) ? 1 : 0;
        drawnSides += isDrawn(lineOwner(b[0] + 1, b[1], 1)) ? 1 : 0;
        if (drawnSides >= 2) {
            return true;
        }
    }
    return false;
}

} // namespace

void drawnBut(int size, const std::vector<std::string> &art) {
    boardSize = size;
    boardMargin = (12 - size) / 2;
    resetBoard();
    const int m = boardMargin;
    for (int x = 0; x < GRID_CELLS; x++) {
        for (int y = 0; y < GRID_CELLS; y++) {
            for (int vertical = 0; vertical < 2; vertical++) {
                if (onBoard(x, y, vertical)) {
                    lineOwner(x, y, vertical) = OWNER_HUMAN;
                }
            }
        }
    }
    for (size_t row = 0; row < art.size(); row++) {
        const std::string &text = art[row];
        for (size_t col = 0; col < text.size(); col++) {
            const int x = m + static_cast<int>(col / 2);
            const int y = m + static_cast<int>(row / 2);
            const bool dotRow = row % 2 == 0;
            const bool lineColumn = dotRow ? col % 2 == 1 : col % 2 == 0;
            if (!lineColumn || text[col] != ' ') {
                continue;
            }
            const int vertical = dotRow ? 0 : 1;
            if (!onBoard(x, y, vertical)) {
                throw std::runtime_error("a free line off the board");
            }
            lineOwner(x, y, vertical) = OWNER_NONE;
        }
    }
    humanScore = 0;
    computerScore = 0;
    for (int x = m; x <= boardLastBox(); x++) {
        for (int y = m; y <= boardLastBox(); y++) {
            BoxGrid[x][y] = isBoxComplete(x, y) == 0 ? OWNER_HUMAN : OWNER_NONE;
            humanScore += BoxGrid[x][y] == OWNER_HUMAN ? 1 : 0;
        }
    }
}

std::vector<FreeLine> boardFreeLines() {
    std::vector<FreeLine> free;
    for (int x = 0; x < GRID_CELLS; x++) {
        for (int y = 0; y < GRID_CELLS; y++) {
            for (int vertical = 0; vertical < 2; vertical++) {
                if (onBoard(x, y, vertical) && !isDrawn(lineOwner(x, y, vertical))) {
                    free.push_back({x, y, vertical});
                }
            }
        }
    }
    return free;
}

int bruteForceValue() {
    Game game = gameOfBoard(boardFreeLines());
    return value(game, 0);
}

int bruteForceValueOf(const FreeLine &line) {
    const std::vector<FreeLine> free = boardFreeLines();
    Game game = gameOfBoard(free);
    for (size_t i = 0; i < free.size(); i++) {
        if (free[i].x == line.x && free[i].y == line.y && free[i].vertical == line.vertical) {
            const uint32_t after = 1u << i;
            int completed = 0;
            for (uint32_t box : game.boxesOf[i]) {
                completed += (box & ~after) == 0 ? 1 : 0;
            }
            return completed > 0 ? completed + value(game, after) : -value(game, after);
        }
    }
    throw std::runtime_error("not a free line");
}

bool bruteForceControl() {
    const Game game = gameOfBoard(boardFreeLines());
    std::vector<int8_t> wins(size_t{1} << game.lines, -1);
    return winsControl(game, wins, 0);
}

// A corner of `width` x `height` boxes of the 8 x 8 board left free, then random safe lines
// drawn in it until `safeLeft` or fewer are left: with none, an endgame, often with junctions.
void randomEndgame(std::mt19937 &random, int width, int height, int safeLeft) {
    std::vector<std::string> art;
    for (int row = 0; row <= 2 * height; row++) {
        std::string text;
        for (int col = 0; col <= 2 * width; col++) {
            const bool dotRow = row % 2 == 0;
            const bool line = dotRow ? col % 2 == 1 : col % 2 == 0;
            // The corner's own sides towards the rest of the board stay drawn.
            const bool outer = (dotRow && row == 2 * height) || (!dotRow && col == 2 * width);
            text += !line ? '+' : (outer ? 'x' : ' ');
        }
        art.push_back(text);
    }
    drawnBut(8, art);
    for (;;) {
        std::vector<FreeLine> safe;
        for (const FreeLine &l : boardFreeLines()) {
            if (!givesThirdSide(l)) {
                safe.push_back(l);
            }
        }
        if (static_cast<int>(safe.size()) <= safeLeft) {
            return;
        }
        const FreeLine &l = safe[random() % safe.size()];
        lineOwner(l.x, l.y, l.vertical) = OWNER_HUMAN;
    }
}
