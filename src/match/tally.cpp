// The tally and the match result.
#include "match/tally.h"

#include "assets/assets.h"
#include "match/board.h"
#include "match/match.h"
#include "platform/platform.h"
#include "render/board_render.h"
#include "render/score_display.h"
#include "shell/lifecycle.h"

int humanScore;
int computerScore;

namespace {

// The result banner's place on screen: the middle of the board.
const Sint16 BANNER_X = 120;
const Sint16 BANNER_Y = 79;

const SDL_Rect &resultBanner() {
    if (humanScore > computerScore) {
        return BANNER_WON;
    }
    if (computerScore > humanScore) {
        return BANNER_LOST;
    }
    return BANNER_TIE;
}

// Shows the full board with its banner and holds it, reading no input.
void showResult() {
    drawBoard();
    SDL_Rect source = resultBanner();
    SDL_Rect dest = {BANNER_X, BANNER_Y, source.w, source.h};
    SDL_BlitSurface(resultSheet, &source, screen, &dest);
    sysPresent(screen);
    const Uint32 start = sysTicks();
    while (static_cast<Uint32>(sysTicks() - start) < RESULT_HOLD_MS) {
    }
}

} // namespace

void tallyAndCheckEnd() {
    humanScore = 0;
    computerScore = 0;
    for (int x = 0; x < LATTICE_LAST; x++) {
        for (int y = 0; y < LATTICE_LAST; y++) {
            if (BoxGrid[x][y] == OWNER_HUMAN) {
                humanScore++;
            }
            if (BoxGrid[x][y] == OWNER_COMPUTER) {
                computerScore++;
            }
        }
    }
    drawScores();
    if (humanScore + computerScore != boardSize * boardSize) {
        return;
    }
    showResult();
    matchRunning = 0;
}

void resetTallyState() {
    humanScore = 0;
    computerScore = 0;
}
