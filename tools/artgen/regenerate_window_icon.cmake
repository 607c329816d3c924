# Runs the generator's window-icon mode into OUT and fails unless it makes exactly the committed
# COMMITTED file, byte for byte. Called by the window_icon_regenerates test.
foreach(var ARTGEN OUT COMMITTED)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "regenerate_window_icon.cmake needs -D${var}=...")
    endif()
endforeach()

file(REMOVE ${OUT})
# The command that runs artgen when it was built for another processor, "|" between its words.
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${ARTGEN} --window-icon ${OUT} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "artgen --window-icon failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${COMMITTED}
    RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
    message(FATAL_ERROR "the committed window icon differs from the generator's output\n"
        "Run: artgen --window-icon ${COMMITTED}")
endif()
message(STATUS "the committed window icon matches the generator")
