# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (the posix
# thread model, which the standard library's threads and mutexes need).
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# The programs built run under Wine; CMAKE_CROSSCOMPILING_EMULATOR lets ctest
# start them there.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(SHX_MINGW_PREFIX x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${SHX_MINGW_PREFIX}-gcc-posix ${SHX_MINGW_PREFIX}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${SHX_MINGW_PREFIX}-g++-posix ${SHX_MINGW_PREFIX}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${SHX_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SHX_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runtime libraries go into every program and DLL, so nothing but the
# system's own DLLs and ours is needed beside them.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++ -static")

find_program(SHX_WINE NAMES wine wine64)
if(SHX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${SHX_WINE})
endif()

# pkg-config answers for the Windows libraries only, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} ${CMAKE_FIND_ROOT_PATH}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
