# Cross build for ARM Linux with one of Debian's cross compilers, chosen by QUADRILLE_ARM_PREFIX:
#   arm-linux-gnueabi-      (default) the console's build: ARMv5TE, soft float, against the armel
#                           sysroot that tools/arm-sysroot.sh makes in build/arm-sysroot
#   arm-linux-gnueabihf-    the handhelds' 32-bit systems (armhf), build/armhf-sysroot
#   aarch64-linux-gnu-      the handhelds' 64-bit systems (arm64), build/aarch64-sysroot
# Programs built here run on this machine through qemu, so every test runs as it would on ARM.
#
# Another ARM Linux toolchain, a console SDK's for instance, needs no edit:
#   cmake -S . -B build/sdk -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux.cmake \
#     -DQUADRILLE_ARM_PREFIX=/opt/sdk/bin/arm-linux- -DQUADRILLE_ARM_SYSROOT=/opt/sdk/sysroot
set(CMAKE_SYSTEM_NAME Linux)

set(QUADRILLE_ARM_PREFIX "arm-linux-gnueabi-" CACHE STRING
    "Compiler prefix: <prefix>gcc and <prefix>g++ are the cross compilers (a path may lead it)")
# The target's name (arm-linux-gnueabi, aarch64-linux-gnu, ...), also Debian's multiarch folder.
string(REGEX REPLACE "^.*/|-$" "" triplet "${QUADRILLE_ARM_PREFIX}")
if(triplet MATCHES "^aarch64")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(defaultSysrootName aarch64-sysroot)
  # The processor of most of today's 64-bit handhelds.
  set(qemu qemu-aarch64-static -cpu cortex-a53)
elseif(triplet MATCHES "gnueabihf$")
  set(CMAKE_SYSTEM_PROCESSOR arm)
  set(defaultSysrootName armhf-sysroot)
  # Debian's armhf code needs ARMv7 with VFP; the oldest such core qemu has.
  set(qemu qemu-arm-static -cpu cortex-a7)
else()
  set(CMAKE_SYSTEM_PROCESSOR arm)
  set(defaultSysrootName arm-sysroot)
  # The oldest processor that Debian's armel code runs on.
  set(qemu qemu-arm-static -cpu arm926)
endif()
get_filename_component(defaultSysroot
  "${CMAKE_CURRENT_LIST_DIR}/../../build/${defaultSysrootName}" ABSOLUTE)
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
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${QUADRILLE_ARM_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${QUADRILLE_ARM_SYSROOT}/usr/lib/${triplet}/pkgconfig:${QUADRILLE_ARM_SYSROOT}/usr/lib/pkgconfig:${QUADRILLE_ARM_SYSROOT}/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})

# The linker follows shared libraries' own dependencies inside the sysroot (PulseAudio keeps
# its private library in a folder of its own).
foreach(dir lib/${triplet} usr/lib/${triplet} usr/lib/${triplet}/pulseaudio lib usr/lib)
  string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,-rpath-link,${QUADRILLE_ARM_SYSROOT}/${dir}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,-rpath-link,${QUADRILLE_ARM_SYSROOT}/${dir}")
endforeach()

# The handhelds' builds take an older system than the cross compiler's own: its C library
# (Debian's libc6-dev-<arch>-cross in /usr/<triplet>), which the compiler would find before the
# sysroot's, and its C++ library, whose code needs a newer C library. There the sysroot's C
# library and C++ library (headers, start files and libraries, libstdc++-<N>-dev) are the only
# ones used; the compiler keeps only its own built-in headers. (The console's sysroot is of the
# cross compiler's own release.)
if(NOT defaultSysrootName STREQUAL "arm-sysroot")
  file(GLOB cxxVersions LIST_DIRECTORIES true RELATIVE "${QUADRILLE_ARM_SYSROOT}/usr/include/c++"
    "${QUADRILLE_ARM_SYSROOT}/usr/include/c++/*")
  list(SORT cxxVersions COMPARE NATURAL ORDER DESCENDING)
  list(GET cxxVersions 0 cxxVersion)
  execute_process(COMMAND ${QUADRILLE_ARM_PREFIX}gcc -print-file-name=include
                  OUTPUT_VARIABLE compilerInclude OUTPUT_STRIP_TRAILING_WHITESPACE)
  set(root "${QUADRILLE_ARM_SYSROOT}")
  set(cIncludes "-isystem ${compilerInclude} -isystem ${root}/usr/include/${triplet} -isystem ${root}/usr/include")
  set(CMAKE_C_FLAGS_INIT "-nostdinc ${cIncludes}")
  # GCC 12 takes std::function of libstdc++ 10 for uninitialized where it is not (a false alarm
  # that newer libstdc++ headers avoid); the other builds keep the warning.
  set(CMAKE_CXX_FLAGS_INIT "-Wno-uninitialized -nostdinc -isystem ${root}/usr/include/c++/${cxxVersion} -isystem ${root}/usr/include/${triplet}/c++/${cxxVersion} -isystem ${root}/usr/include/c++/${cxxVersion}/backward ${cIncludes}")
  # The programs carry the compiler's support code (libgcc) and name only the libraries they use.
  foreach(kind EXE SHARED MODULE)
    string(APPEND CMAKE_${kind}_LINKER_FLAGS_INIT
      " -B${root}/usr/lib/${triplet}/ -L${root}/usr/lib/gcc/${triplet}/${cxxVersion}"
      " -L${root}/usr/lib/${triplet} -L${root}/lib/${triplet} -static-libgcc -Wl,--as-needed")
  endforeach()
endif()

# Tests run the ARM programs through qemu, with the sysroot standing in for the root folder
# (loader and shared libraries). A -DCMAKE_CROSSCOMPILING_EMULATOR=... on the command line takes
# its place.
if(NOT DEFINED CACHE{CMAKE_CROSSCOMPILING_EMULATOR})
  set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} -L "${QUADRILLE_ARM_SYSROOT}")
endif()
