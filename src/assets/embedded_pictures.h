// The four BMP files, turned into byte arrays at build time (see cmake/embed.cmake).
#pragma once

extern const unsigned char embeddedBoardBmp[];
extern const int embeddedBoardBmpLength;
extern const unsigned char embeddedTitleBmp[];
extern const int embeddedTitleBmpLength;
extern const unsigned char embeddedSpritesBmp[];
extern const int embeddedSpritesBmpLength;
extern const unsigned char embeddedResultsBmp[];
extern const int embeddedResultsBmpLength;
