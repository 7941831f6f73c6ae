# Runs the cross build's codepage_dump (through the emulator) and has the
# native build's compare the answers with its own.
execute_process(COMMAND ${EMULATOR} ${DUMP} OUTPUT_FILE ${OUT} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "codepage_dump under ${EMULATOR} failed: ${written}")
endif()
execute_process(COMMAND ${NATIVE} --compare ${OUT} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "the platform layers differ")
endif()
