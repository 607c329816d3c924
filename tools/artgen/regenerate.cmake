# Runs the generator into OUT_DIR and fails unless every picture matches the committed one
# byte for byte. Called by the artwork_regenerates test.
foreach(var ARTGEN OUT_DIR COMMITTED_DIR)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "regenerate.cmake needs -D${var}=...")
    endif()
endforeach()

file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
# The command that runs artgen when it was built for another processor, "|" between its words.
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${ARTGEN} ${OUT_DIR} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "artgen failed: ${status}")
endif()

set(stale "")
foreach(name board.bmp title.bmp sprites.bmp results.bmp)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files
        ${OUT_DIR}/${name} ${COMMITTED_DIR}/${name} RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        list(APPEND stale ${name})
    endif()
endforeach()
if(stale)
    string(REPLACE ";" ", " stale "${stale}")
    message(FATAL_ERROR "committed artwork differs from the generator's output: ${stale}\n"
        "Run: artgen ${COMMITTED_DIR}")
endif()
message(STATUS "committed artwork matches the generator")
