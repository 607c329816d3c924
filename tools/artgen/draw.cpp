#include "draw.h"

#include "palette.h"

namespace artgen {

void bevel(Canvas &c, int x, int y, int w, int h, Rgb light, Rgb face, Rgb dark) {
    c.fillRect(x, y, w, h, face);
    c.hline(x, x + w - 1, y, light);
    c.vline(x, y, y + h - 1, light);
    c.hline(x + 1, x + w - 1, y + h - 1, dark);
    c.vline(x + w - 1, y + 1, y + h - 1, dark);
}

void drawText(Canvas &c, const Font &f, const std::string &text, int x, int y, Rgb top, Rgb bottom,
              int split) {
    Mask m = textMask(f, text);
    paintMask(c, m, x, y, [&](int, int my) { return my < split ? top : bottom; });
}

void drawTextCentred(Canvas &c, const Font &f, const std::string &text, int cx, int y, Rgb top,
                     Rgb bottom, int split) {
    drawText(c, f, text, cx - textWidth(f, text) / 2, y, top, bottom, split);
}

Font boldFont() {
    Font bold = menuFont();
    bold.spacing = 1;
    return bold;
}

int nameWidth(const std::string &text, const NameStyle &s) {
    return textWidth(*s.font, text) * s.cw;
}

void drawName(Canvas &c, const std::string &text, int x0, int y0, const NameStyle &s) {
    using namespace colour;
    const Font &font = *s.font;
    Mask cells = textMask(font, text);
    Mask big(cells.width() * s.cw, cells.height() * s.ch);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            if (cells.at(x / s.cw, y / s.ch))
                big.set(x, y);
    Mask ring = big.outline();
    paintMask(c, big, x0 + s.shadow, y0 + s.shadow, kNavy0);
    paintMask(c, ring, x0 - 1 + s.shadow, y0 - 1 + s.shadow, kNavy0);
    paintMask(c, ring, x0 - 1, y0 - 1, kTealInk);

    // Which letter each column belongs to, to colour the letters in turn.
    std::vector<int> letterOf(std::size_t(cells.width()), 0);
    int col = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int w = int(font.glyph(text[i])[0].size());
        for (int k = 0; k < w + font.spacing && col < cells.width(); ++k)
            letterOf[std::size_t(col++)] = int(i);
    }
    static const std::vector<Rgb> blueRamp = {kBluePale, kBlueLight, kBlueLight, kBlue,
                                              kBlue,     kBlue,      kBlueDark};
    static const std::vector<Rgb> redRamp = {kRedPale, kRedLight, kRedLight, kRed,
                                             kRed,     kRed,      kRedDark};
    paintMask(c, big, x0, y0, [&](int mx, int my) {
        bool blue = letterOf[std::size_t(mx / s.cw)] % 2 == 0;
        if (s.bevel && (!big.at(mx, my - 1) || !big.at(mx - 1, my)))
            return blue ? kBluePale : kRedPale;
        if (s.bevel && (!big.at(mx, my + 1) || !big.at(mx + 1, my)))
            return blue ? kBlueDeep : kRedDeep;
        std::size_t band = std::size_t(my * 7 / big.height());
        return blue ? blueRamp[band] : redRamp[band];
    });
}

void drawSprite(Canvas &c, const IndexedImage &sheet, const std::string &region, int x, int y) {
    const SpriteRegion &r = spriteRegion(region);
    for (int j = 0; j < r.h; ++j)
        for (int i = 0; i < r.w; ++i) {
            Rgb p = sheet.colourAt(r.x + i, r.y + j);
            if (toRgb565(p) != toRgb565(kSpriteKey))
                c.set(x + i, y + j, p);
        }
}

} // namespace artgen
