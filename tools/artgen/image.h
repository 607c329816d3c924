// Pixel containers shared by every picture of the game: a true-colour canvas to draw on,
// a one-bit mask for lettering, and the 8-bit palettised picture that goes into a file.
#pragma once

#include <cstdint>
#include <vector>

namespace artgen {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr Rgb() = default;
    constexpr Rgb(int red, int green, int blue)
        : r(static_cast<std::uint8_t>(red)), g(static_cast<std::uint8_t>(green)),
          b(static_cast<std::uint8_t>(blue)) {}

    bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Rgb &o) const { return !(*this == o); }
};

// The colour the game's 16-bit screen shows for c: five, six and five top bits kept.
std::uint16_t toRgb565(Rgb c);
// The 16-bit colour widened back to 8 bits per channel, for previews.
Rgb fromRgb565(std::uint16_t v);
// c rounded to a colour the 16-bit screen shows exactly, with an ordered 4 x 4 dither by
// screen position so that smooth shading stays smooth after the game's conversion.
Rgb dither565(Rgb c, int x, int y);
// Straight mix of two colours, t in 0..den.
Rgb mix(Rgb a, Rgb b, int t, int den);

class Canvas {
  public:
    Canvas(int width, int height, Rgb fill);

    int width() const { return w_; }
    int height() const { return h_; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    Rgb at(int x, int y) const { return px_[static_cast<std::size_t>(y * w_ + x)]; }

    // All drawing is clipped to the canvas.
    void set(int x, int y, Rgb c);
    void fillRect(int x, int y, int w, int h, Rgb c);
    void hline(int x0, int x1, int y, Rgb c);
    void vline(int x, int y0, int y1, Rgb c);
    void frame(int x, int y, int w, int h, Rgb c);
    void line(int x0, int y0, int x1, int y1, Rgb c);
    void blit(const Canvas &src, int sx, int sy, int w, int h, int dx, int dy);

  private:
    int w_;
    int h_;
    std::vector<Rgb> px_;
};

// A one-bit picture, used for lettering before it gets its colours.
class Mask {
  public:
    Mask(int width, int height) : w_(width), h_(height), bits_(std::size_t(width * height), 0) {}

    int width() const { return w_; }
    int height() const { return h_; }
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < w_ && y < h_ && bits_[std::size_t(y * w_ + x)] != 0;
    }
    void set(int x, int y) {
        if (x >= 0 && y >= 0 && x < w_ && y < h_)
            bits_[std::size_t(y * w_ + x)] = 1;
    }
    // Pixels next to the mask (eight neighbours) but not in it, on a canvas one pixel larger
    // on every side; the result's (0, 0) is this mask's (-1, -1).
    Mask outline() const;
    // The mask grown by n pixels on every side, each pixel becoming an n x n block.
    Mask scaled(int n) const;

  private:
    int w_;
    int h_;
    std::vector<std::uint8_t> bits_;
};

// Paints every set pixel of m at (x, y) + its position with the colour colourAt(mx, my).
template <typename F> void paintMask(Canvas &c, const Mask &m, int x, int y, F colourAt) {
    for (int my = 0; my < m.height(); ++my)
        for (int mx = 0; mx < m.width(); ++mx)
            if (m.at(mx, my))
                c.set(x + mx, y + my, colourAt(mx, my));
}

inline void paintMask(Canvas &c, const Mask &m, int x, int y, Rgb colour) {
    paintMask(c, m, x, y, [colour](int, int) { return colour; });
}

// The 8-bit form of a picture as the game's files hold it: palette plus one index a pixel,
// rows top first.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> pixels;

    Rgb colourAt(int x, int y) const {
        return palette[pixels[static_cast<std::size_t>(y * width + x)]];
    }
};

// Turns a canvas into a palettised picture. Colours get their index in order of first
// appearance (top row first), so the result depends on the picture alone; the palette is
// padded to paletteSize with filler. Throws if the canvas holds more colours than that.
IndexedImage toIndexed(const Canvas &c, int paletteSize, Rgb filler);

// The picture back on a canvas.
Canvas toCanvas(const IndexedImage &img);

} // namespace artgen
