# Writes the man page of the shx tool or of one of its subcommands from its
# --help text (run as: cmake -DHELP2MAN=... -DTOOL=... -DCOMMAND=render
# -DSUMMARY=... -DVERSION=... -DOUTPUT=... -P man_page.cmake; an empty
# COMMAND is the tool itself).
if(COMMAND)
  set(help_option "${COMMAND} --help")
  string(TOUPPER "SHX-${COMMAND}" title)
  set(name "shx-${COMMAND}")
else()
  set(help_option "--help")
  set(title "SHX")
  set(name "shx")
endif()
execute_process(
  COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section=1 "--version-string=${VERSION}"
          "--name=${SUMMARY}" "--help-option=${help_option}" --output=${OUTPUT}.tmp ${TOOL}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT}.tmp)
  message(FATAL_ERROR "help2man failed for ${name}")
endif()
# help2man names every page after the program; a subcommand's page is its own.
file(READ ${OUTPUT}.tmp page)
string(REGEX REPLACE "\n\\.TH SHX " "\n.TH ${title} " page "${page}")
string(REGEX REPLACE "\n\\.SH NAME\nshx " "\n.SH NAME\n${name} " page "${page}")
file(WRITE ${OUTPUT} "${page}")
file(REMOVE ${OUTPUT}.tmp)
