# Runs the generator's icon mode (MODE: --icons, the default, or --app-icons) into OUT_DIR and
# fails unless it makes exactly the committed icons, file for file and byte for byte. Called by
# the icons_regenerate and app_icons_regenerate tests.
foreach(var ARTGEN OUT_DIR COMMITTED_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "regenerate_icons.cmake needs -D${var}=...")
    endif()
endforeach()

if(NOT DEFINED MODE)
    set(MODE --icons)
endif()

file(REMOVE_RECURSE ${OUT_DIR})
# The command that runs artgen when it was built for another processor, "|" between its words.
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${ARTGEN} ${MODE} ${OUT_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "artgen ${MODE} failed: ${status}")
endif()

file(GLOB_RECURSE made RELATIVE ${OUT_DIR} ${OUT_DIR}/*)
file(GLOB_RECURSE committed RELATIVE ${COMMITTED_DIR} ${COMMITTED_DIR}/*)
list(SORT made)
list(SORT committed)
set(stale "")
foreach(name IN LISTS made committed)
    if(NOT EXISTS ${OUT_DIR}/${name} OR NOT EXISTS ${COMMITTED_DIR}/${name})
        list(APPEND stale ${name})
        continue()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
        ${OUT_DIR}/${name} ${COMMITTED_DIR}/${name} RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        list(APPEND stale ${name})
    endif()
endforeach()
if(NOT made)
    message(FATAL_ERROR "artgen ${MODE} wrote no icon")
endif()
if(stale)
    list(REMOVE_DUPLICATES stale)
    string(REPLACE ";" ", " stale "${stale}")
    message(FATAL_ERROR "committed icons differ from the generator's output: ${stale}\n"
        "Run: artgen ${MODE} ${COMMITTED_DIR}")
endif()
message(STATUS "committed icons match the generator")
