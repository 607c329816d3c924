// The board renderer.
#include "render/board_render.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/computer.h"
#include "match/match.h"
#include "shell/lifecycle.h"

namespace {

// Blits one sprite-sheet region with the sheet's colour key, its top-left at `where`.
void drawSprite(const SDL_Rect &region, SDL_Rect where) {
    SDL_Rect source = region;
    SDL_BlitSurface(spriteSheet, &source, screen, &where);
}

bool isLatestComputerLine(int x, int y, int vertical) {
    return x == lastCpuX && y == lastCpuY && (lastCpuVertical != 0) == (vertical != 0);
}

void drawDotAndLines(int x, int y) {
    const LineCell &cell = LineGrid[x][y];
    drawSprite(x == markX && y == markY ? SPR_DOT_MARKED : SPR_DOT, dotRect(x, y));
    if (cell.horizontal == OWNER_HUMAN) {
        drawSprite(SPR_HLINE_HUMAN, hlineRect(x, y));
    }
    if (cell.vertical == OWNER_HUMAN) {
        drawSprite(SPR_VLINE_HUMAN, vlineRect(x, y));
    }
    if (cell.horizontal == OWNER_COMPUTER) {
        drawSprite(isLatestComputerLine(x, y, 0) ? SPR_HLINE_LAST : SPR_HLINE_COMPUTER,
                   hlineRect(x, y));
    }
    if (cell.vertical == OWNER_COMPUTER) {
        drawSprite(isLatestComputerLine(x, y, 1) ? SPR_VLINE_LAST : SPR_VLINE_COMPUTER,
                   vlineRect(x, y));
    }
}

const SDL_Rect &boxSprite(Owner owner) {
    if (owner == OWNER_HUMAN) {
        return SPR_BOX_HUMAN;
    }
    if (owner == OWNER_COMPUTER) {
        return SPR_BOX_COMPUTER;
    }
    return SPR_BOX_EMPTY;
}

} // namespace

void drawBoard() {
    SDL_Rect erase = cursorRect(prevCursorX, prevCursorY);
    SDL_Rect eraseDest = erase;
    SDL_BlitSurface(boardImage, &erase, screen, &eraseDest);

    const int lastBox = boardLastBox();
    for (int x = boardMargin; x <= lastBox; x++) {
        for (int y = boardMargin; y <= lastBox; y++) {
            drawSprite(boxSprite(BoxGrid[x][y]), boxRect(x, y));
        }
    }
    const int lastDot = boardLastDot();
    for (int x = boardMargin; x <= lastDot; x++) {
        for (int y = boardMargin; y <= lastDot; y++) {
            drawDotAndLines(x, y);
        }
    }
}
