// The rules every frame the game presents must keep, checked against the game's state: the board
// and the scores, the indices into the tables, and the screen, which must be exactly what the
// drawing functions make of the state (the title, a match or a result). Shared by the soak
// tests and the fuzzer, which run it at every frame.
#pragma once

#include "match/board.h"

#include "SDL.h"

#include <string>

// Which screen a frame shows, as the state says it must.
enum class ScreenKind {
    None,        // no frame seen yet
    Title,       // the title menu
    Match,       // a match in play
    Result,      // the finished board with its banner, during the five-second hold
    AfterResult, // the pass that drew the last line ends after the hold: one more match frame
};
const char *screenKindName(ScreenKind kind);

// Follows the frames of one run of the program (or of the matches a test plays) and checks each
// against the one before.
class FrameChecker {
  public:
    FrameChecker() { reset(); }
    ~FrameChecker();
    FrameChecker(const FrameChecker &) = delete;
    FrameChecker &operator=(const FrameChecker &) = delete;

    // Nothing seen yet: the next frame is the program's first. Called before a run.
    void reset();
    // The next frame belongs to a match that the test started itself, with no title menu
    // before it, on the board that was just reset and sized. Called by the soak tests.
    void beginMatch();
    // Checks the frame just presented; returns the first broken rule, or "" when all hold.
    // Called from the test platform's frame hook, once per frame.
    std::string check();
    // The frame hook moved the clock on after check: the result's hold starts from here.
    void clockMoved();

    // What the frames showed: the kind of the latest, the entry the title's marker was last
    // seen on, the dot the cursor was last seen on, and how many frames were checked.
    ScreenKind kind() const { return kind_; }
    int menuEntry() const { return menuEntry_; }
    int cursorX() const { return cursorX_; }
    int cursorY() const { return cursorY_; }
    unsigned frames() const { return frames_; }

  private:
    std::string checkBoard(ScreenKind kind);
    std::string checkIndices(ScreenKind kind) const;
    std::string checkTitleScreen();
    std::string checkMatchScreen(bool afterResult);
    std::string checkResultScreen();
    std::string checkScoreDigits() const;

    ScreenKind kind_;                        // the kind of the previous frame
    LineCell lines_[GRID_CELLS][GRID_CELLS]; // the lines at the previous frame
    Owner boxes_[GRID_CELLS][GRID_CELLS];    // the boxes at the previous frame
    int menuEntry_;                          // the marker's entry on the latest title frame
    int cursorX_, cursorY_;                  // the cursor's dot on the latest match frame
    bool stepped_;                           // the match has taken an input step
    Uint32 resultEnd_;                       // the clock as the result frame's hook ended
    unsigned frames_;                        // frames checked since the reset
    SDL_Surface *model_ = nullptr;           // what the screen should show, drawn afresh
};
