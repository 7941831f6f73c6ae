# Cross-compiles to WebAssembly with Emscripten: cmake -S web -B build-web
# -DCMAKE_TOOLCHAIN_FILE=cmake/wasm-toolchain.cmake (web/build.sh does this).
# Emscripten's own toolchain file is found from EMSCRIPTEN_ROOT, from emcc on
# PATH, or in Debian's place.
if(NOT EMSCRIPTEN_ROOT)
  if(DEFINED ENV{EMSCRIPTEN_ROOT})
    set(EMSCRIPTEN_ROOT $ENV{EMSCRIPTEN_ROOT})
  else()
    find_program(SHX_EMCC emcc)
    if(SHX_EMCC)
      get_filename_component(SHX_EMCC_REAL ${SHX_EMCC} REALPATH)
      get_filename_component(EMSCRIPTEN_ROOT ${SHX_EMCC_REAL} DIRECTORY)
    endif()
    if(NOT EXISTS ${EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
      set(EMSCRIPTEN_ROOT /usr/share/emscripten)
    endif()
  endif()
endif()
if(NOT EXISTS ${EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
  message(FATAL_ERROR "Emscripten not found: install it (Debian: emscripten) or set EMSCRIPTEN_ROOT")
endif()
include(${EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
