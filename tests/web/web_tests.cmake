# The page in headless Chromium (tests/web/browser_test.py): the site served on this machine and
# played with DevTools keys, touch and a stand-in gamepad, its canvas compared with the game's
# screens and with the end of the SMALL match the desktop build plays; short taps; the site as
# an app (installable, offline, a new build on the next visit; the build's own step writes the
# rebuilt site's worker, run with this CMake); the one-file page from disk; the choice of
# computer (first_answer says how each computer answers the player's first line); the site's size,
# idle processor time and time to the first frame. Debian's Selenium
# works with Debian's own Python only. Included by tests/CMakeLists.txt in the browser build.
add_test(NAME browser COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/web/browser_test.py
  ${PROJECT_BINARY_DIR}/site ${PROJECT_BINARY_DIR}/quadrille.html
  ${PROJECT_BINARY_DIR}/test-output/web)
set_tests_properties(browser PROPERTIES LABELS "web;slow" RUN_SERIAL ON TIMEOUT 600
  ENVIRONMENT QUADRILLE_CMAKE=${CMAKE_COMMAND})
# The game's own answers to the player's first line, for the choice of computer (run by Node).
set_property(TEST browser APPEND PROPERTY ENVIRONMENT
  QUADRILLE_FIRST_ANSWER=$<TARGET_FILE:first_answer> QUADRILLE_NODE=${CMAKE_CROSSCOMPILING_EMULATOR})

# SDL 1.2 as tools/web-sdl.sh built it: what the game asks of it, and none of Emscripten's own
# JavaScript imitation of SDL linked in its place.
add_test(NAME web_sdl COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/web/sdl-smoke.sh ${QUADRILLE_WEB_SDL}
  ${PROJECT_BINARY_DIR}/sdl-smoke)
set_tests_properties(web_sdl PROPERTIES LABELS web TIMEOUT 120)
