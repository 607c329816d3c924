# Quadrille in a browser: the game on the browser's platform, linked twice: as the web site
# (site/index.html with the script and the wasm beside it, and what makes it an app that plays
# offline: the manifest, the icons and the service worker) and as one file that holds it all
# (quadrille.html, which plays when opened from disk). Included by the top-level CMakeLists.txt
# in an Emscripten build, after the game's sources are listed.

set(QUADRILLE_SOURCE_URL "https://quadrille.example.org/source" CACHE STRING
  "Where the page's Source link points: the game's source, which lets SDL be relinked")
set(webDir ${PROJECT_SOURCE_DIR}/src/platform/web)

# The page's licence texts, made safe to stand inside <pre>.
function(quadrille_html_text variable file)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "The page needs ${file}")
  endif()
  file(READ ${file} text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()
quadrille_html_text(QUADRILLE_LICENSE_HTML ${PROJECT_SOURCE_DIR}/LICENSE)
# The Debian version that tools/web-sdl.sh built SDL from, which the page names.
file(STRINGS ${QUADRILLE_WEB_SDL}/.quadrille-web-sdl sdlSource REGEX "^source ")
string(REGEX REPLACE "^source [^ ]+ " "" QUADRILLE_SDL_VERSION "${sdlSource}")
quadrille_html_text(QUADRILLE_SDL_LICENSE_HTML ${QUADRILLE_WEB_SDL}/share/SDL-LICENSE.txt)
# The site's page names its manifest and icons; the one-file page, from disk, has neither.
set(QUADRILLE_APP_HEAD [=[<link rel="manifest" href="manifest.webmanifest">
<meta name="theme-color" content="#080c20">
<meta name="mobile-web-app-capable" content="yes">
<meta name="apple-mobile-web-app-capable" content="yes">
<meta name="apple-mobile-web-app-title" content="Quadrille">
<meta name="apple-mobile-web-app-status-bar-style" content="black">
<link rel="icon" href="icon-192.png" sizes="192x192" type="image/png">
<link rel="apple-touch-icon" href="icon-maskable-192.png">]=])
configure_file(${webDir}/shell.html.in ${PROJECT_BINARY_DIR}/web/shell-site.html @ONLY)
set(QUADRILLE_APP_HEAD "")
configure_file(${webDir}/shell.html.in ${PROJECT_BINARY_DIR}/web/shell-one-file.html @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE
  ${QUADRILLE_WEB_SDL}/.quadrille-web-sdl ${QUADRILLE_WEB_SDL}/share/SDL-LICENSE.txt)

# The game once more, without the exception support that the tests' build of it carries.
quadrille_game_library(quadrille_game_web)

add_library(quadrille_platform STATIC src/platform/web_platform.cpp
  src/platform/shown_frame.cpp)
target_link_libraries(quadrille_platform PUBLIC quadrille_sdl quadrille_c_random)

set(webLinkOptions
  # The game's loops block; they sleep at each frame while the browser runs.
  -sASYNCIFY -sASYNCIFY_IMPORTS=webWaitFrame
  "SHELL:--js-library ${webDir}/library.js"
  "SHELL:--pre-js ${webDir}/page.js"
  -sENVIRONMENT=web -sMINIFY_HTML=0)
set(webLinkDepends ${webDir}/library.js ${webDir}/page.js)

# The site: index.html and the two files it loads, then the app's files, nothing else in the
# folder.
add_executable(quadrille src/shell/main.cpp)
target_link_libraries(quadrille PRIVATE quadrille_game_web quadrille_platform)
target_link_options(quadrille PRIVATE ${webLinkOptions}
  "SHELL:--shell-file ${PROJECT_BINARY_DIR}/web/shell-site.html")
set_target_properties(quadrille PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/site
  LINK_DEPENDS "${webLinkDepends};${PROJECT_BINARY_DIR}/web/shell-site.html")
file(GLOB appIcons ${webDir}/icons/*.png)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/site/service-worker.js
  COMMAND ${CMAKE_COMMAND} -DSITE=${PROJECT_BINARY_DIR}/site -DWEB_DIR=${webDir}
    -P ${PROJECT_SOURCE_DIR}/cmake/web/site-app.cmake
  DEPENDS quadrille ${PROJECT_SOURCE_DIR}/cmake/web/site-app.cmake
    ${webDir}/service-worker.js.in ${webDir}/manifest.webmanifest ${appIcons}
  COMMENT "The site's manifest, icons and service worker")
add_custom_target(quadrille_site_app ALL DEPENDS ${PROJECT_BINARY_DIR}/site/service-worker.js)

# The whole game in one page, the wasm inside it.
add_executable(quadrille_one_file src/shell/main.cpp)
target_link_libraries(quadrille_one_file PRIVATE quadrille_game_web quadrille_platform)
target_link_options(quadrille_one_file PRIVATE ${webLinkOptions} -sSINGLE_FILE
  "SHELL:--shell-file ${PROJECT_BINARY_DIR}/web/shell-one-file.html")
set_target_properties(quadrille_one_file PROPERTIES OUTPUT_NAME quadrille SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
  LINK_DEPENDS "${webLinkDepends};${PROJECT_BINARY_DIR}/web/shell-one-file.html")
