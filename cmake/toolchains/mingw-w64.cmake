# Cross-compiles for Windows with Debian's MinGW-w64 compilers (POSIX threads, which
# std::thread needs): for 64-bit Windows, or for 32-bit with -DKORVALE_WINDOWS_TARGET=i686.
# Headers, libraries and packages come from the MinGW sysroot and from CMAKE_PREFIX_PATH
# (Qt for Windows) only, never from the machine's own /usr: a Linux header found there
# would be compiled into a Windows program.
if(NOT KORVALE_WINDOWS_TARGET)
    set(KORVALE_WINDOWS_TARGET x86_64)
endif()
if(NOT KORVALE_WINDOWS_TARGET MATCHES "^(x86_64|i686)$")
    message(FATAL_ERROR "KORVALE_WINDOWS_TARGET is x86_64 or i686, not ${KORVALE_WINDOWS_TARGET}")
endif()
# CMake's trial builds read this file again: they must see the same target.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KORVALE_WINDOWS_TARGET)
set(triplet ${KORVALE_WINDOWS_TARGET}-w64-mingw32)

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${KORVALE_WINDOWS_TARGET})
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)

list(APPEND CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER) # tools run here
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
