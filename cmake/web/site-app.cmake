# Makes the web site an app: puts the manifest and the app's icons beside the page, then writes
# the service worker, naming its cache by a hash of every file it keeps, so that each build
# that changes any of them is a new worker. Run by the build after the site's page is linked:
#   cmake -DSITE=build/web/site -DWEB_DIR=src/platform/web -P site-app.cmake
foreach(var SITE WEB_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "site-app.cmake needs -D${var}=...")
    endif()
endforeach()

file(GLOB icons ${WEB_DIR}/icons/*.png)
file(COPY ${WEB_DIR}/manifest.webmanifest ${icons} DESTINATION ${SITE})

# Every file of the site but the worker itself, in a fixed order.
set(kept index.html index.js index.wasm manifest.webmanifest)
foreach(icon IN LISTS icons)
    get_filename_component(name ${icon} NAME)
    list(APPEND kept ${name})
endforeach()
list(SORT kept)
set(sums "")
set(QUADRILLE_SITE_FILES "'./'")
foreach(name IN LISTS kept)
    if(NOT EXISTS ${SITE}/${name})
        message(FATAL_ERROR "The site has no ${name}")
    endif()
    file(SHA256 ${SITE}/${name} sum)
    string(APPEND sums "${sum}  ${name}\n")
    string(APPEND QUADRILLE_SITE_FILES ", '${name}'")
endforeach()
string(SHA256 hash "${sums}")
string(SUBSTRING ${hash} 0 16 QUADRILLE_SITE_HASH)
configure_file(${WEB_DIR}/service-worker.js.in ${SITE}/service-worker.js @ONLY)
