# Cross build for ARM Linux: by default Debian's g++-arm-linux-gnueabi (ARMv5TE, soft float)
# against the armel sysroot that tools/arm-sysroot.sh makes in build/arm-sysroot. Programs built
# here run on this machine through qemu-arm-static, so every test runs as it would on ARM.
#
# Another ARM Linux toolchain, a console SDK's for instance, needs no edit:
#   cmake -S . -B build/sdk -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabi.cmake \
#     -DQUADRILLE_ARM_PREFIX=/opt/sdk/bin/arm-linux- -DQUADRILLE_ARM_SYSROOT=/opt/sdk/sysroot
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(QUADRILLE_ARM_PREFIX "arm-linux-gnueabi-" CACHE STRING
    "Compiler prefix: <prefix>gcc and <prefix>g++ are the cross compilers (a path may lead it)")
get_filename_component(defaultSysroot "${CMAKE_CURRENT_LIST_DIR}/../../build/arm-sysroot" ABSOLUTE)
set(QUADRILLE_ARM_SYSROOT "${defaultSysroot}" CACHE PATH
    "Root of the ARM system to build against (headers, libraries, pkg-config files)")
# try_compile projects get the two settings too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUADRILLE_ARM_PREFIX QUADRILLE_ARM_SYSROOT)

set(CMAKE_C_COMPILER "${QUADRILLE_ARM_PREFIX}gcc")
set(CMAKE_CXX_COMPILER "${QUADRILLE_ARM_PREFIX}g++")
set(CMAKE_SYSROOT "${QUADRILLE_ARM_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the sysroot's .pc files (Debian's multiarch folder and the plain ones)
# and puts the sysroot in front of the paths they name.
string(REGEX REPLACE "^.*/|-$" "" triplet "${QUADRILLE_ARM_PREFIX}")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${QUADRILLE_ARM_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${QUADRILLE_ARM_SYSROOT}/usr/lib/${triplet}/pkgconfig:${QUADRILLE_ARM_SYSROOT}/usr/lib/pkgconfig:${QUADRILLE_ARM_SYSROOT}/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# The linker follows shared libraries' own dependencies inside the sysroot (PulseAudio keeps
# its private library in a folder of its own).
foreach(dir lib/${triplet} usr/lib/${triplet} usr/lib/${triplet}/pulseaudio lib usr/lib)
    string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${QUADRILLE_ARM_SYSROOT}/${dir}")
endforeach()

# Tests run the ARM programs through qemu: the CPU is the oldest that Debian's armel code runs
# on, and the sysroot stands in for the root folder (loader and shared libraries). A
# -DCMAKE_CROSSCOMPILING_EMULATOR=... on the command line takes its place.
if(NOT DEFINED CACHE{CMAKE_CROSSCOMPILING_EMULATOR})
    set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm-static -cpu arm926 -L "${QUADRILLE_ARM_SYSROOT}")
endif()
