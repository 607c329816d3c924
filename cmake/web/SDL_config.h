/*
    SDL 1.2 configuration for the web build of Quadrille (Emscripten, wasm32), used in place of
    the SDL_config.h that SDL's configure script would write. tools/web-sdl.sh compiles SDL with
    it and installs it beside SDL's public headers, so that the library and the game see the same
    settings.

    Only what tools/web-sdl.sh compiles is enabled: the core, SDL's stdlib wrappers over
    Emscripten's C library, events, software video with the dummy driver (the web page copies
    the screen surface to a canvas itself), RWops, the unix timer (gettimeofday), the dummy
    joystick and the stub thread functions. No audio, CD-ROM or shared-object loading.
*/

#ifndef _SDL_config_h
#define _SDL_config_h

#include "SDL_platform.h"

#ifndef __EMSCRIPTEN__
#error This SDL_config.h is for the Emscripten build of SDL only
#endif

/* C library: Emscripten's (musl). */
#define SDL_HAS_64BIT_TYPE 1
#define SDL_BYTEORDER 1234 /* wasm is little-endian */

#define HAVE_LIBC 1
#define HAVE_ALLOCA_H 1
#define HAVE_SYS_TYPES_H 1
#define HAVE_STDIO_H 1
#define STDC_HEADERS 1
#define HAVE_STDLIB_H 1
#define HAVE_STDARG_H 1
#define HAVE_MALLOC_H 1
#define HAVE_MEMORY_H 1
#define HAVE_STRING_H 1
#define HAVE_STRINGS_H 1
#define HAVE_INTTYPES_H 1
#define HAVE_STDINT_H 1
#define HAVE_CTYPE_H 1
#define HAVE_MATH_H 1
/* No signal handling: a page has no SIGINT to turn into SDL_QUIT, and no crash "parachute". */
/* SDL's own iconv, so the library does not depend on the C library's character sets. */

#define HAVE_MALLOC 1
#define HAVE_CALLOC 1
#define HAVE_REALLOC 1
#define HAVE_FREE 1
#define HAVE_ALLOCA 1
#define HAVE_GETENV 1
#define HAVE_PUTENV 1
#define HAVE_UNSETENV 1
#define HAVE_QSORT 1
#define HAVE_ABS 1
#define HAVE_BCOPY 1
#define HAVE_MEMSET 1
#define HAVE_MEMCPY 1
#define HAVE_MEMMOVE 1
#define HAVE_MEMCMP 1
#define HAVE_STRLEN 1
#define HAVE_STRLCPY 1
#define HAVE_STRLCAT 1
#define HAVE_STRDUP 1
#define HAVE_INDEX 1
#define HAVE_RINDEX 1
#define HAVE_STRCHR 1
#define HAVE_STRRCHR 1
#define HAVE_STRSTR 1
#define HAVE_STRTOL 1
#define HAVE_STRTOUL 1
#define HAVE_STRTOLL 1
#define HAVE_STRTOULL 1
#define HAVE_STRTOD 1
#define HAVE_ATOI 1
#define HAVE_ATOF 1
#define HAVE_STRCMP 1
#define HAVE_STRNCMP 1
#define HAVE_STRCASECMP 1
#define HAVE_STRNCASECMP 1
#define HAVE_SSCANF 1
#define HAVE_SNPRINTF 1
#define HAVE_VSNPRINTF 1
/* SDL_Delay sleeps with nanosleep; SDL_GetTicks reads gettimeofday (no HAVE_CLOCK_GETTIME). */
#define HAVE_NANOSLEEP 1

/* Subsystems that are not built. */
#define SDL_AUDIO_DISABLED 1
#define SDL_CDROM_DISABLED 1
#define SDL_LOADSO_DISABLED 1  /* src/loadso/dummy: SDL_LoadObject reports an error */
#define SDL_THREADS_DISABLED 1 /* src/thread/generic: stubs, SDL_CreateThread reports an error */

/* Drivers that are built. */
#define SDL_JOYSTICK_DUMMY 1 /* no joysticks: SDL_JoystickOpen(0) returns NULL */
#define SDL_TIMER_UNIX 1
#define SDL_VIDEO_DRIVER_DUMMY 1 /* the only driver, so the default one */

#endif /* _SDL_config_h */
