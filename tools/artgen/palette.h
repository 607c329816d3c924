// The game's colours. Blue is the player's, red the computer's; teal and navy carry the board.
// Every picture picks from these so the screens match once the game shows them in 16 bits.
#pragma once

#include "image.h"

namespace artgen {
namespace colour {

constexpr Rgb kWhite(255, 255, 255);
constexpr Rgb kNearWhite(232, 240, 255);
constexpr Rgb kPaleCyan(176, 232, 255);
constexpr Rgb kCyan(64, 208, 240);
constexpr Rgb kDeepCyan(24, 136, 184);

// The night-blue backdrop of the board and the title, darkest first.
constexpr Rgb kNavy0(8, 12, 32);
constexpr Rgb kNavy1(16, 24, 56);
constexpr Rgb kNavy2(24, 36, 80);
constexpr Rgb kNavy3(36, 52, 112);
constexpr Rgb kNavy4(56, 80, 152);

// Teal of the printed playing field and the score frames.
constexpr Rgb kTealInk(8, 24, 32);
constexpr Rgb kTeal0(16, 64, 72);
constexpr Rgb kTeal1(24, 96, 104);
constexpr Rgb kTeal2(40, 128, 132);
constexpr Rgb kTeal3(72, 168, 164);
constexpr Rgb kTeal4(136, 216, 200);

// The player's blue.
constexpr Rgb kBlueDeep(16, 32, 96);
constexpr Rgb kBlueDark(24, 56, 152);
constexpr Rgb kBlue(40, 100, 232);
constexpr Rgb kBlueLight(96, 152, 255);
constexpr Rgb kBluePale(176, 208, 255);

// The computer's red.
constexpr Rgb kRedDeep(88, 8, 24);
constexpr Rgb kRedDark(144, 20, 32);
constexpr Rgb kRed(220, 44, 52);
constexpr Rgb kRedLight(255, 112, 100);
constexpr Rgb kRedPale(255, 192, 180);

// Warm accent for titles.
constexpr Rgb kGold(255, 208, 72);
constexpr Rgb kGoldDark(200, 128, 24);
constexpr Rgb kGoldPale(255, 240, 168);

} // namespace colour
} // namespace artgen
