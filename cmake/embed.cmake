# Turns one binary file into a C++ source holding its bytes, which includes the header that
# declares them.
# cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name -DHEADER=name.h -P embed.cmake
file(READ "${INPUT}" hex HEX)
file(SIZE "${INPUT}" size)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
"// Made at build time from ${INPUT}; not to be edited.\n"
"#include \"${HEADER}\"\n\n"
"extern const unsigned char ${SYMBOL}[] = {\n    ${bytes}\n};\n"
"extern const int ${SYMBOL}Length = ${size};\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
