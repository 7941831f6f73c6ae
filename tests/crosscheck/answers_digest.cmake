# Holds every answer of the platform layer's code pages (codepage_dump's
# output) to a recorded digest, so a change to how the tables are stored or
# read cannot change a single conversion unnoticed.
execute_process(COMMAND ${DUMP} OUTPUT_FILE ${OUT} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "codepage_dump failed: ${written}")
endif()
file(SHA256 ${OUT} digest)
if(NOT digest STREQUAL EXPECTED)
  message(FATAL_ERROR "the code-page answers changed: digest ${digest}, recorded ${EXPECTED}")
endif()
