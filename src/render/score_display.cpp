// The score display.
#include "render/score_display.h"

#include "assets/assets.h"
#include "match/tally.h"
#include "shell/lifecycle.h"

#include <cstdio>

namespace {

// The background restored under each panel's digits; the human's runs on below its panel.
const SDL_Rect COMPUTER_PANEL = {254, 16, 66, 56};
const SDL_Rect HUMAN_PANEL = {254, 80, 66, 120};
// Top row of each panel's digits.
const Sint16 COMPUTER_DIGITS_Y = 30;
const Sint16 HUMAN_DIGITS_Y = 94;

// Left edges of the glyphs for one, two and three digits, most significant first.
const Sint16 ONE_DIGIT_X[] = {270};
const Sint16 TWO_DIGITS_X[] = {263, 277};
const Sint16 THREE_DIGITS_X[] = {257, 271, 285};

void restorePanel(const SDL_Rect &panel) {
    SDL_Rect source = panel;
    SDL_Rect dest = panel;
    SDL_BlitSurface(boardImage, &source, screen, &dest);
}

void drawDigit(char c, Sint16 x, Sint16 y) {
    SDL_Rect source = digitCell(c - '0');
    SDL_Rect dest = {x, y, DIGIT_W, DIGIT_H};
    SDL_BlitSurface(resultSheet, &source, screen, &dest);
}

// Draws a score's text in one panel row; how many glyphs is decided by the score's value.
void drawScore(int score, const char *text, Sint16 y) {
    if (score > 99) {
        for (int i = 0; i < 3; i++) {
            drawDigit(text[i], THREE_DIGITS_X[i], y);
        }
    } else if (score > 9) {
        for (int i = 0; i < 2; i++) {
            drawDigit(text[i], TWO_DIGITS_X[i], y);
        }
    } else {
        drawDigit(static_cast<char>('0' + score), ONE_DIGIT_X[0], y);
    }
}

} // namespace

void drawScores() {
    char humanText[16];
    char computerText[16];
    std::snprintf(humanText, sizeof humanText, "%i", humanScore);
    std::snprintf(computerText, sizeof computerText, "%i", computerScore);
    restorePanel(COMPUTER_PANEL);
    restorePanel(HUMAN_PANEL);
    drawScore(humanScore, humanText, HUMAN_DIGITS_Y);
    drawScore(computerScore, computerText, COMPUTER_DIGITS_Y);
}
