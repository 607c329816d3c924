// The rules every presented frame keeps: the board, the scores and the indices against the
// previous frame, and the screen against a fresh drawing of the state by the game's own drawing
// functions.
#include "frame_checks.h"

#include "board_fixtures.h"
#include "test_platform.h"

#include "assets/assets.h"
#include "match/computer.h"
#include "match/match.h"
#include "match/tally.h"
#include "render/board_render.h"
#include "render/score_display.h"
#include "shell/input.h"
#include "shell/lifecycle.h"
#include "shell/menu.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// Board size of each of the title menu's three match entries.
const int ENTRY_SIZES[] = {8, 10, 12};
const int REBOOT_ENTRY = 3;

template <typename... Parts> std::string say(const Parts &...parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

bool onLattice(int i) {
    return i >= 0 && i <= LATTICE_LAST;
}

bool onBoard(int i) {
    return i >= boardMargin && i <= boardLastDot();
}

Uint16 pixel(SDL_Surface *surface, int x, int y) {
    const Uint8 *row = static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch;
    Uint16 value;
    std::memcpy(&value, row + 2 * x, sizeof value);
    return value;
}

// The first pixel in which two whole-screen surfaces differ; false when they are the same.
bool firstDifference(SDL_Surface *a, SDL_Surface *b, int &x, int &y) {
    for (y = 0; y < SCREEN_H; y++) {
        const Uint8 *rowA = static_cast<const Uint8 *>(a->pixels) + y * a->pitch;
        const Uint8 *rowB = static_cast<const Uint8 *>(b->pixels) + y * b->pitch;
        if (std::memcmp(rowA, rowB, 2 * SCREEN_W) == 0) {
            continue;
        }
        for (x = 0; x < SCREEN_W; x++) {
            if (pixel(a, x, y) != pixel(b, x, y)) {
                return true;
            }
        }
    }
    return false;
}

// The smallest rectangle that holds every pixel in which two whole-screen surfaces differ;
// false when they are the same.
bool differingArea(SDL_Surface *a, SDL_Surface *b, int &minX, int &minY, int &maxX, int &maxY) {
    minX = SCREEN_W;
    minY = SCREEN_H;
    maxX = -1;
    maxY = -1;
    for (int y = 0; y < SCREEN_H; y++) {
        const Uint8 *rowA = static_cast<const Uint8 *>(a->pixels) + y * a->pitch;
        const Uint8 *rowB = static_cast<const Uint8 *>(b->pixels) + y * b->pitch;
        if (std::memcmp(rowA, rowB, 2 * SCREEN_W) == 0) {
            continue;
        }
        for (int x = 0; x < SCREEN_W; x++) {
            if (pixel(a, x, y) != pixel(b, x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = y;
            }
        }
    }
    return maxY >= 0;
}

// Whether the screen shows `region` of a keyed sheet at (x, y): every pixel of it that is not
// the key colour is on the screen.
bool screenShowsRegion(SDL_Surface *sheet, const SDL_Rect &region, int x, int y) {
    for (int dy = 0; dy < region.h; dy++) {
        for (int dx = 0; dx < region.w; dx++) {
            const Uint16 source = pixel(sheet, region.x + dx, region.y + dy);
            if (source == sheet->format->colorkey) {
                continue;
            }
            if (pixel(screen, x + dx, y + dy) != source) {
                return false;
            }
        }
    }
    return true;
}

void blit(SDL_Surface *sheet, const SDL_Rect &region, SDL_Surface *target, int x, int y) {
    SDL_Rect source = region;
    SDL_Rect dest = {static_cast<Sint16>(x), static_cast<Sint16>(y), region.w, region.h};
    SDL_BlitSurface(sheet, &source, target, &dest);
}

void copyWhole(SDL_Surface *from, SDL_Surface *to) {
    SDL_Rect whole = {0, 0, SCREEN_W, SCREEN_H};
    SDL_BlitSurface(from, nullptr, to, &whole);
}

// Runs one of the game's drawing functions with `target` standing in for the screen.
void drawInto(SDL_Surface *target, void (*draw)()) {
    SDL_Surface *real = screen;
    screen = target;
    draw();
    screen = real;
}

const SDL_Rect &bannerOfScores() {
    return humanScore > computerScore   ? BANNER_WON
           : computerScore > humanScore ? BANNER_LOST
                                        : BANNER_TIE;
}

// The dot whose cursor square holds pixel (x, y); false between the squares.
bool cursorDotAt(int x, int y, int &dotX, int &dotY) {
    const SDL_Rect origin = cursorRect(0, 0);
    const int rx = x - origin.x;
    const int ry = y - origin.y;
    if (rx < 0 || ry < 0 || rx % LATTICE_PITCH >= origin.w || ry % LATTICE_PITCH >= origin.h) {
        return false;
    }
    dotX = rx / LATTICE_PITCH;
    dotY = ry / LATTICE_PITCH;
    return true;
}

bool isMatchKind(ScreenKind kind) {
    return kind == ScreenKind::Match || kind == ScreenKind::Result ||
           kind == ScreenKind::AfterResult;
}

// Everything a model picture is drawn from; two equal keys draw the same picture.
struct ModelKey {
    const SDL_Surface *model; // the surface that holds the picture
    int what;                 // 0 none, 1 title, 2 match, 3 result, 4 match after the result
    int entry;
    LineCell lines[GRID_CELLS][GRID_CELLS];
    Owner boxes[GRID_CELLS][GRID_CELLS];
    int size, margin, markX, markY, prevX, prevY, cpuX, cpuY, cpuVertical, human, computer;
    const void *pictures[4];
};

// The key of the picture last drawn into a model surface.
ModelKey modelKey;

// Whether `model` already holds the picture of the state for `what` (and the title's `entry`);
// if not, the caller is to draw it there.
bool modelHolds(const SDL_Surface *model, int what, int entry) {
    ModelKey key;
    std::memset(&key, 0, sizeof key);
    key.model = model;
    key.what = what;
    key.entry = entry;
    if (what >= 2) {
        std::memcpy(key.lines, LineGrid, sizeof key.lines);
        std::memcpy(key.boxes, BoxGrid, sizeof key.boxes);
        const int state[] = {boardSize,       boardMargin, markX,        markY,
                             prevCursorX,     prevCursorY, lastCpuX,     lastCpuY,
                             lastCpuVertical, humanScore,  computerScore};
        std::memcpy(&key.size, state, sizeof state);
    }
    const void *pictures[4] = {boardImage, menuImage, spriteSheet, resultSheet};
    std::memcpy(key.pictures, pictures, sizeof pictures);
    if (std::memcmp(&key, &modelKey, sizeof key) == 0) {
        return true;
    }
    modelKey = key;
    return false;
}

} // namespace

const char *screenKindName(ScreenKind kind) {
    switch (kind) {
    case ScreenKind::None:
        return "no";
    case ScreenKind::Title:
        return "title";
    case ScreenKind::Match:
        return "match";
    case ScreenKind::Result:
        return "result";
    case ScreenKind::AfterResult:
        return "after-result";
    }
    return "?";
}

FrameChecker::~FrameChecker() {
    if (model_ != nullptr) {
        SDL_FreeSurface(model_);
    }
}

void FrameChecker::reset() {
    std::memset(&modelKey, 0, sizeof modelKey);
    kind_ = ScreenKind::None;
    std::memset(lines_, 0, sizeof lines_);
    std::memset(boxes_, 0, sizeof boxes_);
    menuEntry_ = 0;
    cursorX_ = CURSOR_START;
    cursorY_ = CURSOR_START;
    stepped_ = false;
    resultEnd_ = 0;
    frames_ = 0;
}

void FrameChecker::beginMatch() {
    kind_ = ScreenKind::None;
    std::memcpy(lines_, LineGrid, sizeof lines_);
    std::memcpy(boxes_, BoxGrid, sizeof boxes_);
    cursorX_ = CURSOR_START;
    cursorY_ = CURSOR_START;
    stepped_ = false;
}

std::string FrameChecker::check() {
    frames_++;
    if (model_ == nullptr) {
        model_ = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_W, SCREEN_H, SCREEN_BPP,
                                      screen->format->Rmask, screen->format->Gmask,
                                      screen->format->Bmask, 0);
    }

    // Which screen the state calls for.
    int owned = 0;
    int drawn = 0;
    for (int x = 0; x < GRID_CELLS; x++) {
        for (int y = 0; y < GRID_CELLS; y++) {
            owned += BoxGrid[x][y] != OWNER_NONE;
            drawn +=
                (LineGrid[x][y].horizontal != OWNER_NONE) + (LineGrid[x][y].vertical != OWNER_NONE);
        }
    }
    const bool sized = boardSize == 8 || boardSize == 10 || boardSize == 12;
    const bool full = sized && owned == boardSize * boardSize;
    ScreenKind now = ScreenKind::None;
    std::string why;
    if (matchRunning == 1) {
        now = full ? ScreenKind::Result : ScreenKind::Match;
    } else if (kind_ == ScreenKind::Result && full) {
        now = ScreenKind::AfterResult;
    } else if (owned == 0 && drawn == 0) {
        now = ScreenKind::Title;
    } else {
        why = say("no match is running (matchRunning ", matchRunning, ") yet the board holds ",
                  drawn, " lines and ", owned, " boxes");
    }

    // Which screen may follow which.
    if (why.empty()) {
        const bool allowed = kind_ == ScreenKind::None ||
                             (kind_ == ScreenKind::Title &&
                              (now == ScreenKind::Title || now == ScreenKind::Match)) ||
                             (kind_ == ScreenKind::Match && now != ScreenKind::AfterResult) ||
                             (kind_ == ScreenKind::Result &&
                              (now == ScreenKind::AfterResult || now == ScreenKind::Title)) ||
                             (kind_ == ScreenKind::AfterResult && now == ScreenKind::Title);
        if (!allowed) {
            why = say("a ", screenKindName(now), " frame follows a ", screenKindName(kind_),
                      " frame");
        }
    }
    if (why.empty() && kind_ == ScreenKind::Title && now == ScreenKind::Match) {
        if (menuEntry_ == REBOOT_ENTRY || boardSize != ENTRY_SIZES[menuEntry_]) {
            why = say("a match of size ", boardSize, " follows the title with the marker on entry ",
                      menuEntry_);
        }
    }
    if (why.empty() && kind_ == ScreenKind::Result) {
        const Uint32 held = testClockNow() - resultEnd_;
        if (held < RESULT_HOLD_MS) {
            why = say("the result was shown for ", held, " ms only");
        }
    }
    if (isMatchKind(now) && !isMatchKind(kind_) && kind_ != ScreenKind::None) {
        // The first frame of a match that the title menu started.
        cursorX_ = CURSOR_START;
        cursorY_ = CURSOR_START;
        stepped_ = false;
    }

    if (why.empty()) {
        why = checkBoard(now);
    }
    if (why.empty()) {
        switch (now) {
        case ScreenKind::Title:
            why = checkTitleScreen();
            break;
        case ScreenKind::Match:
            why = checkMatchScreen(false);
            break;
        case ScreenKind::AfterResult:
            why = checkMatchScreen(true);
            break;
        case ScreenKind::Result:
            why = checkResultScreen();
            break;
        case ScreenKind::None:
            break;
        }
    }
    if (why.empty()) {
        why = checkIndices(now);
    }
    if (why.empty() && isMatchKind(now)) {
        why = checkScoreDigits();
    }
    if (!why.empty()) {
        return say(why, " (", screenKindName(now), " frame, ", frames_, " frames checked)");
    }

    std::memcpy(lines_, LineGrid, sizeof lines_);
    std::memcpy(boxes_, BoxGrid, sizeof boxes_);
    kind_ = now;
    if (now == ScreenKind::Result) {
        resultEnd_ = testClockNow();
    }
    return "";
}

void FrameChecker::clockMoved() {
    if (kind_ == ScreenKind::Result) {
        resultEnd_ = testClockNow();
    }
}

std::string FrameChecker::checkBoard(ScreenKind kind) {
    const bool inMatch = kind != ScreenKind::Title;
    int human = 0;
    int computer = 0;
    int newLines[3] = {0, 0, 0};
    for (int x = 0; x < GRID_CELLS; x++) {
        for (int y = 0; y < GRID_CELLS; y++) {
            const Owner box = BoxGrid[x][y];
            if (box < OWNER_NONE || box > OWNER_COMPUTER) {
                return say("box ", x, ", ", y, " holds ", box);
            }
            const bool boxInPlay = inMatch && boxOnBoard(x, y);
            if (boxInPlay ? (box > OWNER_NONE) != (sidesDrawn(x, y) == 4) : box != OWNER_NONE) {
                return say("box ", x, ", ", y, " is owned by ", box, " with ", sidesDrawn(x, y),
                           " sides drawn");
            }
            human += box == OWNER_HUMAN;
            computer += box == OWNER_COMPUTER;
            for (int vertical = 0; vertical < 2; vertical++) {
                const Owner line = lineOwner(x, y, vertical);
                if (line < OWNER_NONE || line > OWNER_COMPUTER ||
                    (line != OWNER_NONE && !(inMatch && lineOnBoard(x, y, vertical)))) {
                    return say("line ", x, ", ", y, ", ", vertical, " holds ", line);
                }
            }
            if (!inMatch) {
                continue; // the board was emptied for the menu
            }
            const Owner wasBox = boxes_[x][y];
            if (wasBox != OWNER_NONE && wasBox != box) {
                return say("box ", x, ", ", y, " went from ", wasBox, " to ", box);
            }
            if (wasBox == OWNER_NONE && box != OWNER_NONE) {
                // Claimed since the last frame: by the player who drew one of its sides since.
                const int sides[4][3] = {{x, y, 0}, {x, y, 1}, {x + 1, y, 1}, {x, y + 1, 0}};
                bool byDrawer = false;
                for (const auto &side : sides) {
                    const LineCell &was = lines_[side[0]][side[1]];
                    const Owner before = side[2] ? was.vertical : was.horizontal;
                    byDrawer = byDrawer || (before == OWNER_NONE &&
                                            lineOwner(side[0], side[1], side[2]) == box);
                }
                if (!byDrawer) {
                    return say("box ", x, ", ", y, " went to ", box,
                               " who drew none of its sides since the last frame");
                }
            }
            for (int vertical = 0; vertical < 2; vertical++) {
                const Owner line = lineOwner(x, y, vertical);
                const Owner was = vertical ? lines_[x][y].vertical : lines_[x][y].horizontal;
                if (was != OWNER_NONE && was != line) {
                    return say("line ", x, ", ", y, ", ", vertical, " went from ", was, " to ",
                               line);
                }
                if (was == OWNER_NONE) {
                    newLines[line]++;
                }
            }
        }
    }
    if (humanScore != human || computerScore != computer) {
        return say("the scores are ", humanScore, "-", computerScore, " for boxes ", human, "-",
                   computer);
    }
    // One human step and one computer move at most between two frames.
    if (newLines[OWNER_HUMAN] > 1 || newLines[OWNER_COMPUTER] > 1) {
        return say(newLines[OWNER_HUMAN], " human and ", newLines[OWNER_COMPUTER],
                   " computer lines were drawn between two frames");
    }
    if (newLines[OWNER_HUMAN] > 0) {
        stepped_ = true;
    }
    return "";
}

std::string FrameChecker::checkIndices(ScreenKind kind) const {
    for (int slot = 0; slot < INPUT_SLOTS; slot++) {
        const Sint32 value = InputFlags[slot];
        if (value != 0 && (slot > INPUT_ACTION || value != 1)) {
            return say("input slot ", slot, " holds ", value);
        }
    }
    if (matchRunning != 0 && matchRunning != 1) {
        return say("matchRunning is ", matchRunning);
    }
    if (isMatchKind(kind)) {
        const bool sized = boardSize == 8 || boardSize == 10 || boardSize == 12;
        if (!sized || boardMargin != (LATTICE_LAST - boardSize) / 2) {
            return say("the board is ", boardSize, " with margin ", boardMargin);
        }
    }
    // Kept between matches: on the lattice always, on this board once this match has stepped.
    const bool strict = stepped_ && isMatchKind(kind);
    const bool noMark = markX == -1 && markY == -1;
    if (!noMark && (!onLattice(markX) || !onLattice(markY) ||
                    (strict && (!onBoard(markX) || !onBoard(markY))))) {
        return say("the mark is on ", markX, ", ", markY);
    }
    if (!onLattice(prevCursorX) || !onLattice(prevCursorY) ||
        (strict && (!onBoard(prevCursorX) || !onBoard(prevCursorY)))) {
        return say("the previous cursor is on ", prevCursorX, ", ", prevCursorY);
    }
    if (!onLattice(lastCpuX) || !onLattice(lastCpuY) ||
        (lastCpuVertical != 0 && lastCpuVertical != 1)) {
        return say("the computer's latest line is ", lastCpuX, ", ", lastCpuY, ", ",
                   lastCpuVertical);
    }
    return "";
}

std::string FrameChecker::checkTitleScreen() {
    // The title picture with the marker on one entry; the latest entry is the likeliest.
    const int first = kind_ == ScreenKind::Title ? menuEntry_ : 0;
    int entry = -1;
    int diffX = 0;
    int diffY = 0;
    for (int i = 0; i < MENU_ENTRIES && entry < 0; i++) {
        const int k = (first + i) % MENU_ENTRIES;
        if (!modelHolds(model_, 1, k)) {
            copyWhole(menuImage, model_);
            blit(spriteSheet, SPR_MENU_BAR, model_, MENU_MARKER_X,
                 MENU_MARKER_Y + MENU_ENTRY_PITCH * k);
        }
        int x = 0;
        int y = 0;
        if (!firstDifference(screen, model_, x, y)) {
            entry = k;
        } else if (i == 0) {
            diffX = x;
            diffY = y;
        }
    }
    if (entry < 0) {
        return say("the screen is not the title with the marker on an entry (it differs from the "
                   "marker on entry ",
                   first, " first at ", diffX, ", ", diffY, ")");
    }
    if (kind_ != ScreenKind::Title && entry != 0) {
        return say("a new title menu shows the marker on entry ", entry);
    }
    // A match quit at its first step presents no frame: the next menu's first frame follows the
    // last one of the menu that started the match.
    const bool matchBetween =
        entry == 0 && menuEntry_ != REBOOT_ENTRY && boardSize == ENTRY_SIZES[menuEntry_];
    if (kind_ == ScreenKind::Title && (entry - menuEntry_ + MENU_ENTRIES) % MENU_ENTRIES == 2 &&
        !matchBetween) {
        return say("the marker went from entry ", menuEntry_, " to ", entry, " in one frame");
    }
    menuEntry_ = entry;
    return "";
}

std::string FrameChecker::checkMatchScreen(bool afterResult) {
    if (!modelHolds(model_, afterResult ? 4 : 2, 0)) {
        copyWhole(boardImage, model_);
        drawInto(model_, drawScores);
        drawInto(model_, drawBoard);
        if (afterResult) {
            // The result frame's banner, then the rest of the pass that drew the last line.
            blit(resultSheet, bannerOfScores(), model_, 120, 79);
            drawInto(model_, drawBoard);
        }
    }
    // The board drawn from the state everywhere but in one cursor square, which shows the
    // cursor over it.
    int minX = 0;
    int minY = 0;
    int maxX = 0;
    int maxY = 0;
    if (!differingArea(screen, model_, minX, minY, maxX, maxY)) {
        return "no cursor on the screen";
    }
    int dotX = 0;
    int dotY = 0;
    int lastX = 0;
    int lastY = 0;
    if (!cursorDotAt(minX, minY, dotX, dotY) || !cursorDotAt(maxX, maxY, lastX, lastY) ||
        lastX != dotX || lastY != dotY) {
        return say("the screen differs from the board drawn from the state from ", minX, ", ", minY,
                   " to ", maxX, ", ", maxY);
    }
    if (!onBoard(dotX) || !onBoard(dotY)) {
        return say("the cursor is on dot ", dotX, ", ", dotY, ", off the board");
    }
    const SDL_Rect square = cursorRect(dotX, dotY);
    for (int dy = 0; dy < square.h; dy++) {
        for (int dx = 0; dx < square.w; dx++) {
            const Uint16 ring = pixel(spriteSheet, SPR_CURSOR.x + dx, SPR_CURSOR.y + dy);
            const Uint16 expected = ring == spriteSheet->format->colorkey
                                        ? pixel(model_, square.x + dx, square.y + dy)
                                        : ring;
            if (pixel(screen, square.x + dx, square.y + dy) != expected) {
                return say("the cursor on ", dotX, ", ", dotY, " is not drawn over the board at ",
                           square.x + dx, ", ", square.y + dy);
            }
        }
    }
    if (dotX != cursorX_ || dotY != cursorY_) {
        if (std::abs(dotX - cursorX_) + std::abs(dotY - cursorY_) != 1) {
            return say("the cursor went from ", cursorX_, ", ", cursorY_, " to ", dotX, ", ", dotY,
                       " in one frame");
        }
        if (prevCursorX != cursorX_ || prevCursorY != cursorY_) {
            return say("the step that moved the cursor from ", cursorX_, ", ", cursorY_,
                       " records it as starting on ", prevCursorX, ", ", prevCursorY);
        }
        stepped_ = true;
    }
    cursorX_ = dotX;
    cursorY_ = dotY;
    return "";
}

std::string FrameChecker::checkResultScreen() {
    if (!modelHolds(model_, 3, 0)) {
        copyWhole(boardImage, model_);
        drawInto(model_, drawScores);
        drawInto(model_, drawBoard);
        blit(resultSheet, bannerOfScores(), model_, 120, 79);
    }
    int x = 0;
    int y = 0;
    if (firstDifference(screen, model_, x, y)) {
        return say("the screen is not the finished board with the banner of ", humanScore, "-",
                   computerScore, ": it differs first at ", x, ", ", y);
    }
    return "";
}

std::string FrameChecker::checkScoreDigits() const {
    const struct {
        int score;
        int y;
        const char *whose;
    } panels[] = {{humanScore, 94, "human's"}, {computerScore, 30, "computer's"}};
    const int columns[3][3] = {{270}, {263, 277}, {257, 271, 285}};
    for (const auto &panel : panels) {
        char text[16];
        const int length = std::snprintf(text, sizeof text, "%d", panel.score);
        if (panel.score < 0 || length > 3) {
            return say("the ", panel.whose, " score is ", panel.score);
        }
        for (int i = 0; i < length; i++) {
            if (!screenShowsRegion(resultSheet, digitCell(text[i] - '0'), columns[length - 1][i],
                                   panel.y)) {
                return say("the ", panel.whose, " panel does not show ", text);
            }
        }
    }
    return "";
}
