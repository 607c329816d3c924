// The board background: the printed 12 x 12 field on the left, the two score panels and the
// game's name on the right, on a navy backdrop ruled like squared paper.
#include "draw.h"
#include "palette.h"
#include "pictures.h"

namespace artgen {
namespace {

using namespace colour;

constexpr int kPitch = 18;
constexpr int kGridLeft = 11; // grid lines at x = 11 + 18i
constexpr int kGridTop = 12;  // and y = 12 + 18j
constexpr int kSquares = 12;
constexpr Rgb kGridInk(6, 16, 22);

// Navy with a faint square ruling every eight pixels and a brighter dot where rules cross.
void backdrop(Canvas &c) {
    constexpr Rgb rule(20, 30, 66);
    constexpr Rgb cross(30, 44, 92);
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            bool rx = x % 8 == 3;
            bool ry = y % 8 == 3;
            c.set(x, y, rx && ry ? cross : (rx || ry) ? rule : kNavy1);
        }
}

void field(Canvas &c) {
    int right = kGridLeft + kSquares * kPitch; // 227
    int bottom = kGridTop + kSquares * kPitch; // 228
    // Shadow and a raised teal rim around the printed grid.
    c.fillRect(kGridLeft - 4, kGridTop - 4, right - kGridLeft + 13, bottom - kGridTop + 13, kNavy0);
    bevel(c, kGridLeft - 6, kGridTop - 6, right - kGridLeft + 13, bottom - kGridTop + 13, kTeal3,
          kTeal1, kTeal0);
    c.frame(kGridLeft - 5, kGridTop - 5, right - kGridLeft + 11, bottom - kGridTop + 11, kTeal2);
    c.frame(kGridLeft - 1, kGridTop - 1, right - kGridLeft + 3, bottom - kGridTop + 3, kTeal0);

    for (int j = 0; j < kSquares; ++j)
        for (int i = 0; i < kSquares; ++i) {
            int x = kGridLeft + 1 + i * kPitch;
            int y = kGridTop + 1 + j * kPitch;
            c.fillRect(x, y, 17, 17, kTeal0);
            c.fillRect(x + 1, y + 1, 15, 15, kTeal2);
            c.fillRect(x + 2, y + 2, 13, 13, kTeal1);
        }
    for (int k = 0; k <= kSquares; ++k) {
        c.vline(kGridLeft + k * kPitch, kGridTop, bottom, kGridInk);
        c.hline(kGridLeft, right, kGridTop + k * kPitch, kGridInk);
    }
}

// A score panel: teal frame seven pixels wide around a recessed coloured field.
void panel(Canvas &c, int top, int fieldTop, int fieldBottom, int frameBottom, Rgb face, Rgb rim,
           Rgb label, const char *name) {
    constexpr int left = 244;
    constexpr int right = 307;
    constexpr int fieldLeft = 254;
    constexpr int fieldRight = 298;
    int w = right - left + 1;
    int h = frameBottom - top + 1;
    c.fillRect(left + 3, top + 3, w, h, kNavy0);
    bevel(c, left, top, w, h, kTeal4, kTeal2, kTeal0);
    c.frame(left + 1, top + 1, w - 2, h - 2, kTeal3);
    // Inner edge of the frame, lit from the top left, then a dark well round the field.
    c.fillRect(left + 7, top + 7, w - 14, h - 14, kTeal0);
    c.fillRect(left + 8, top + 8, w - 15, h - 15, kTeal4);
    c.fillRect(left + 8, top + 8, w - 16, h - 16, kNavy0);
    c.fillRect(fieldLeft, fieldTop, fieldRight - fieldLeft + 1, fieldBottom - fieldTop + 1, rim);
    c.fillRect(fieldLeft + 1, fieldTop + 1, fieldRight - fieldLeft - 1, fieldBottom - fieldTop - 1,
               face);
    drawTextCentred(c, smallFont(), name, 276, fieldTop + 4, label, label, 7);
}

} // namespace

IndexedImage makeBoard() {
    Canvas c(320, 240, kNavy1);
    backdrop(c);
    field(c);
    panel(c, 7, 16, 56, 65, kRed, kRedDark, kRedPale, "CPU");
    panel(c, 71, 79, 120, 129, kBlue, kBlueDark, kBluePale, "YOU");

    // The name stacked in two lines on a dark plate, its letters coloured in turn as on the
    // title screen.
    c.fillRect(247, 149, 64, 43, kNavy0);
    bevel(c, 244, 146, 64, 43, kTeal4, kTeal2, kTeal0);
    c.fillRect(246, 148, 60, 39, kTeal0);
    c.fillRect(247, 149, 59, 38, kNavy0);
    NameStyle name;
    name.font = &smallFont();
    name.cw = 2;
    name.ch = 2;
    name.shadow = 2;
    name.bevel = false;
    drawName(c, "QUAD", 276 - nameWidth("QUAD", name) / 2, 151, name);
    drawName(c, "RILLE", 276 - nameWidth("RILLE", name) / 2, 169, name);

    drawTextCentred(c, smallFont(), "A GAME BY", 276, 198, kPaleCyan, kPaleCyan, 7);
    drawTextCentred(c, smallFont(), "PAPER GRID", 276, 209, kNearWhite, kNearWhite, 7);
    drawTextCentred(c, smallFont(), "SOFTWORKS", 276, 220, kNearWhite, kNearWhite, 7);
    return toIndexed(c, 256, kNavy1);
}

} // namespace artgen
