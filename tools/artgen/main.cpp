// artgen: draws Quadrille's four pictures and writes them as the BMP files the game embeds.
//
//   artgen OUTDIR                         write board.bmp, title.bmp, sprites.bmp, results.bmp
//   artgen --check DIR                    check the four files in DIR against the game's needs
//   artgen --contact-sheet OUT.bmp [DIR]  the four pictures enlarged 3x on one 24-bit sheet
//   artgen --mock OUT.bmp [DIR]           screens as the game would show them, for a look
//
// The last two read the files in DIR, or draw the pictures afresh when DIR is left out.
#include "check.h"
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
                         "       artgen --mock OUT.bmp [DIR]\n");
    return 2;
}

int writeAll(const std::string &dir) {
    std::filesystem::create_directories(dir);
    for (const Artwork &a : makeArtwork())
        writeFile(dir + "/" + a.fileName, encodeBmp8(a.image, a.options));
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
