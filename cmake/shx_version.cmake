# The library's version: the top-level project() line is its one source. Any
# project that compiles the library's sources (the main build, the WebAssembly
# module) includes this file, which sets SHX_VERSION{,_MAJOR,_MINOR,_PATCH}
# and writes shx/version.h under SHX_GENERATED_INCLUDE_DIR.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../CMakeLists.txt shx_project_line REGEX "^project\\(shx VERSION ")
if(NOT shx_project_line MATCHES "VERSION (([0-9]+)\\.([0-9]+)\\.([0-9]+))")
  message(FATAL_ERROR "no version in the top-level project() line")
endif()
set(SHX_VERSION ${CMAKE_MATCH_1})
set(SHX_VERSION_MAJOR ${CMAKE_MATCH_2})
set(SHX_VERSION_MINOR ${CMAKE_MATCH_3})
set(SHX_VERSION_PATCH ${CMAKE_MATCH_4})
set(SHX_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/generated/include)
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${SHX_GENERATED_INCLUDE_DIR}/shx/version.h @ONLY)
