// artgen: draws Quadrille's four pictures and writes them as the BMP files the game embeds.
//
//   artgen OUTDIR                         write board.bmp, title.bmp, sprites.bmp, results.bmp
//   artgen --check DIR                    check the four files in DIR against the game's needs
//   artgen --contact-sheet OUT.bmp [DIR]  the four pictures enlarged 3x and the icons 4x on one
//                                         24-bit sheet
//   artgen --mock OUT.bmp [DIR]           screens as the game would show them, for a look
//   artgen --icons DIR                    write the desktop icon as DIR/<N>x<N>/apps/quadrille.png
//   artgen --app-icons DIR                write the web app's icons as DIR/icon-<N>.png and
//                                         DIR/icon-maskable-<N>.png
//   artgen --window-icon OUT.bmp          the 32 x 32 icon as the game gives it to its window: 24
//                                         bits, clear pixels in the colour key (255, 0, 255)
//   artgen --png IN.bmp OUT.png [--scale N]  a 24-bit frame (as the tests save them) as a PNG,
//                                         each pixel an N x N block
//
// --contact-sheet and --mock read the files in DIR, or draw the pictures afresh when DIR is
// left out.
#include "bmp.h"
#include "check.h"
#include "icons.h"
#include "png.h"
#include "preview.h"
#include "pictures.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

using namespace artgen;

namespace {

int usage() {
    std::fprintf(stderr, "usage: artgen OUTDIR\n"
                         "       artgen --check DIR\n"
                         "       artgen --contact-sheet OUT.bmp [DIR]\n"
                         "       artgen --mock OUT.bmp [DIR]\n"
                         "       artgen --icons DIR\n"
                         "       artgen --app-icons DIR\n"
                         "       artgen --window-icon OUT.bmp\n"
                         "       artgen --png IN.bmp OUT.png [--scale N]\n");
    return 2;
}

int writeAll(const std::string &dir) {
    std::filesystem::create_directories(dir);
    for (const Artwork &a : makeArtwork())
        writeFile(dir + "/" + a.fileName, encodeBmp8(a.image, a.options));
    return 0;
}

int writeIcons(const std::string &dir) {
    for (int size : iconSizes()) {
        std::string folder =
            dir + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::filesystem::create_directories(folder);
        writeFile(folder + "/quadrille.png", encodePngRgba(makeIcon(size)));
    }
    return 0;
}

int writeAppIcons(const std::string &dir) {
    std::filesystem::create_directories(dir);
    for (int size : appIconSizes()) {
        std::string n = std::to_string(size);
        writeFile(dir + "/icon-" + n + ".png", encodePngRgba(makeIcon(size)));
        writeFile(dir + "/icon-maskable-" + n + ".png", encodePngRgba(makeMaskableIcon(size)));
    }
    return 0;
}

// The window's icon: SDL 1.2 takes a surface and a colour key, not an opacity per pixel, and
// the icon's pixels are either clear or solid.
int writeWindowIcon(const std::string &out) {
    const RgbaImage icon = makeIcon(32);
    Canvas keyed(icon.width(), icon.height(), Rgb(255, 0, 255));
    for (int y = 0; y < icon.height(); y++)
        for (int x = 0; x < icon.width(); x++)
            if (icon.alphaAt(x, y) >= 128)
                keyed.set(x, y, icon.colour.at(x, y));
    writeFile(out, encodeBmp24(keyed));
    return 0;
}

// Frames for the docs: every pixel becomes a scale x scale block, so the pixels stay sharp.
int convertToPng(const std::string &in, const std::string &out, const std::string &scaleText) {
    std::size_t used = 0;
    int scale = 0;
    try {
        scale = std::stoi(scaleText, &used);
    } catch (const std::exception &) {
        used = 0;
    }
    if (used != scaleText.size() || scale < 1 || scale > 8) {
        std::fprintf(stderr, "artgen: --scale takes a whole number from 1 to 8\n");
        return 2;
    }
    Canvas frame = decodeBmp24(readFile(in));
    Canvas big(frame.width() * scale, frame.height() * scale, Rgb());
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            big.set(x, y, frame.at(x / scale, y / scale));
    writeFile(out, encodePngRgb(big));
    return 0;
}

int check(const std::string &dir) {
    std::vector<std::string> problems = checkArtworkDir(dir);
    for (const std::string &p : problems)
        std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty())
        return 1;
    std::printf("artwork in %s: all checks passed\n", dir.c_str());
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    try {
        std::string first = argc > 1 ? argv[1] : "";
        if (argc == 2 && first[0] != '-')
            return writeAll(first);
        if (argc == 3 && first == "--check")
            return check(argv[2]);
        if (argc == 3 && first == "--icons")
            return writeIcons(argv[2]);
        if (argc == 3 && first == "--app-icons")
            return writeAppIcons(argv[2]);
        if (argc == 3 && first == "--window-icon")
            return writeWindowIcon(argv[2]);
        if (argc == 4 && first == "--png")
            return convertToPng(argv[2], argv[3], "1");
        if (argc == 6 && first == "--png" && std::string(argv[4]) == "--scale")
            return convertToPng(argv[2], argv[3], argv[5]);
        if ((argc == 3 || argc == 4) && (first == "--contact-sheet" || first == "--mock")) {
            PictureSet pictures = argc == 4 ? loadPictures(argv[3]) : generatedPictures();
            Canvas out = first == "--mock" ? mockScreens(pictures) : contactSheet(pictures);
            writeFile(argv[2], encodeBmp24(out));
            return 0;
        }
        return usage();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
}
