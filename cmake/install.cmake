# Quadrille on a desktop: the launcher, the desktop entry, the software-centre metainfo, the
# manual page, the install rules in Debian's layout for games and the Debian package.
# Included by the top-level CMakeLists.txt after the quadrille target is defined.
#
# The build tree mirrors the installed layout, so the launcher finds the game the same way
# everywhere: <prefix>/games/quadrille runs <prefix>/lib/games/quadrille/quadrille.

# The date of the release named by project()'s version; change both together.
set(QUADRILLE_RELEASE_DATE 2026-12-15)
set(QUADRILLE_RELEASE_DATE_RFC2822 "Tue, 15 Dec 2026 12:00:00 +0000")
# The game's AppStream id; the metainfo file is named after it.
set(QUADRILLE_APP_ID org.example.quadrille)

# Placeholders until the game has a web site: set these when publishing.
set(QUADRILLE_HOMEPAGE "https://quadrille.example.org/" CACHE STRING
  "The game's home page, shown by software centres (a placeholder until there is one)")
set(QUADRILLE_SCREENSHOT_BASE "https://quadrille.example.org/docs" CACHE STRING
  "Web folder holding docs/title.png, match.png and result.png for the metainfo (a placeholder)")
set(QUADRILLE_MAINTAINER "Quadrille maintainers <maintainers@users.noreply.c-seed-1b5bff3b.example>"
  CACHE STRING "Maintainer named in the Debian package and its changelog")

set(QUADRILLE_GAMES_DIR games)
set(QUADRILLE_LIBEXEC_DIR lib/games/quadrille)
set_target_properties(quadrille PROPERTIES
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${QUADRILLE_LIBEXEC_DIR})
# The same file also at the top of the build folder (a hard link), where a console build is
# picked up from: build/arm/quadrille is the one file to copy to the console.
add_custom_command(TARGET quadrille POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E rm -f ${PROJECT_BINARY_DIR}/quadrille
  COMMAND ${CMAKE_COMMAND} -E create_hardlink $<TARGET_FILE:quadrille> ${PROJECT_BINARY_DIR}/quadrille
  VERBATIM)

# Where Debian's libsdl1.2-compat installs its library for this machine's architecture.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(QUADRILLE_COMPAT_DIR /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/sdl12-compat)
else()
  set(QUADRILLE_COMPAT_DIR /usr/lib/sdl12-compat)
endif()

configure_file(src/platform/quadrille.sh.in ${PROJECT_BINARY_DIR}/${QUADRILLE_GAMES_DIR}/quadrille
  @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(QUADRILLE_METAINFO ${PROJECT_BINARY_DIR}/share/metainfo/${QUADRILLE_APP_ID}.metainfo.xml)
configure_file(data/quadrille.metainfo.xml.in ${QUADRILLE_METAINFO} @ONLY)
configure_file(data/quadrille.6.in ${PROJECT_BINARY_DIR}/share/man/man6/quadrille.6 @ONLY)
configure_file(data/debian/changelog.in ${PROJECT_BINARY_DIR}/share/doc/quadrille/changelog @ONLY)

# A program that carries SDL 1.2 inside it (the console's) carries SDL's licence with it: the
# LGPL 2.1 and where SDL's source comes from, beside the program and in its documentation.
if(QUADRILLE_STATIC_SDL)
  set(QUADRILLE_SDL_LICENSE ${PROJECT_BINARY_DIR}/quadrille-SDL-LICENSE.txt)
  configure_file(data/licenses/SDL-1.2.txt.in ${PROJECT_BINARY_DIR}/sdl-note.txt @ONLY)
  file(READ ${PROJECT_BINARY_DIR}/sdl-note.txt sdlNote)
  file(READ ${PROJECT_SOURCE_DIR}/data/licenses/LGPL-2.1 lgpl)
  file(WRITE ${QUADRILLE_SDL_LICENSE} "${sdlNote}${lgpl}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    data/licenses/SDL-1.2.txt.in data/licenses/LGPL-2.1)
  install(FILES ${QUADRILLE_SDL_LICENSE} DESTINATION share/doc/quadrille RENAME SDL-LICENSE)
endif()

# Debian keeps manual pages and changelogs compressed, without a time stamp in the file. The
# game is its own upstream, so its changelog is changelog.gz.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(QUADRILLE_COMPRESSED)
foreach(file share/man/man6/quadrille.6 share/doc/quadrille/changelog)
  set(compressed ${PROJECT_BINARY_DIR}/${file}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${GZIP_PROGRAM} -9 -n -c ${PROJECT_BINARY_DIR}/${file} > ${compressed}
    DEPENDS ${PROJECT_BINARY_DIR}/${file}
    VERBATIM)
  list(APPEND QUADRILLE_COMPRESSED ${compressed})
endforeach()
add_custom_target(quadrille_docs ALL DEPENDS ${QUADRILLE_COMPRESSED})

install(TARGETS quadrille RUNTIME DESTINATION ${QUADRILLE_LIBEXEC_DIR})
# A stripped install (cpack, cmake --install --strip) also drops the compiler's notes, as
# Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${QUADRILLE_LIBEXEC_DIR}/quadrille\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(PROGRAMS ${PROJECT_BINARY_DIR}/${QUADRILLE_GAMES_DIR}/quadrille
  DESTINATION ${QUADRILLE_GAMES_DIR})
install(FILES data/quadrille.desktop DESTINATION share/applications)
install(FILES ${QUADRILLE_METAINFO} DESTINATION share/metainfo)
install(FILES ${PROJECT_BINARY_DIR}/share/man/man6/quadrille.6.gz DESTINATION share/man/man6)
install(FILES data/debian/copyright ${PROJECT_BINARY_DIR}/share/doc/quadrille/changelog.gz
  DESTINATION share/doc/quadrille)
# The icons, drawn per size by artgen: data/icons/<N>x<N>/apps/quadrille.png.
install(DIRECTORY data/icons/ DESTINATION share/icons/hicolor OPTIONAL)

# cpack -G DEB: quadrille_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quadrille)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${QUADRILLE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dots and Boxes against the computer")
set(CPACK_PACKAGE_DESCRIPTION
  "Quadrille is the pencil-and-paper game of Dots and Boxes for one player\n"
  "against the computer, on boards of 8 x 8, 10 x 10 or 12 x 12 boxes, played\n"
  "with the keyboard or a gamepad. Whoever draws the fourth side of a box\n"
  "claims it and moves again.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUADRILLE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The launcher runs the game on it for a sharp, enlarged window that Ctrl-C ends; on the classic
# library alone the window is 320 x 240 and only SIGKILL ends the game from outside.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libsdl1.2-compat)
# The launcher measures the screen with xdpyinfo (or xrandr) to choose the window's size.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "x11-utils")
include(CPack)
