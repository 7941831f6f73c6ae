# The C and C++ API reference (Doxygen): target shx_api_reference writes it to
# <build>/api-reference/cpp/html; scripts/build-docs.sh joins it with the
# Python and JavaScript references. With tests on, api_reference_complete
# fails on any warning, an undocumented public declaration among them.
find_program(SHX_DOXYGEN doxygen)
if(NOT SHX_DOXYGEN OR NOT EXISTS ${PROJECT_SOURCE_DIR}/docs/Doxyfile.in)
  return()
endif()
function(shx_doxyfile out reference_dir warn_as_error)
  set(SHX_API_REFERENCE_DIR ${reference_dir})
  set(SHX_DOXYGEN_WARN_AS_ERROR ${warn_as_error})
  configure_file(${PROJECT_SOURCE_DIR}/docs/Doxyfile.in ${out} @ONLY)
endfunction()
shx_doxyfile(${PROJECT_BINARY_DIR}/Doxyfile ${PROJECT_BINARY_DIR}/api-reference/cpp NO)
add_custom_target(shx_api_reference
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/api-reference/cpp
  COMMAND ${SHX_DOXYGEN} ${PROJECT_BINARY_DIR}/Doxyfile
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
  COMMENT "Writing the C and C++ API reference to ${PROJECT_BINARY_DIR}/api-reference/cpp/html" VERBATIM)
if(SHX_BUILD_TESTS)
  shx_doxyfile(${PROJECT_BINARY_DIR}/Doxyfile.check ${PROJECT_BINARY_DIR}/api-reference-check FAIL_ON_WARNINGS)
  add_test(NAME api_reference_complete COMMAND ${SHX_DOXYGEN} ${PROJECT_BINARY_DIR}/Doxyfile.check
           WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endif()
