# Runs one scenario through karaoke-headless and compares its output with the expected lines.
# -DDRIVER=program -DRESOURCES=folder -DSCRIPT=file.scenario -DEXPECTED=file.expected
# The script's own folder is the working folder, so that it names its files there, unless
# -DWORKDIR=folder names another.
get_filename_component(scriptFolder ${SCRIPT} DIRECTORY)
if(NOT WORKDIR)
  set(WORKDIR ${scriptFolder})
endif()
execute_process(
  COMMAND ${DRIVER} --resources ${RESOURCES} ${SCRIPT}
  WORKING_DIRECTORY ${WORKDIR}
  OUTPUT_VARIABLE actual
  ERROR_VARIABLE diagnostics
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "karaoke-headless ended with ${status}\n${diagnostics}")
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  get_filename_component(name ${SCRIPT} NAME_WE)
  set(actualFile ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual)
  file(WRITE ${actualFile} "${actual}")
  execute_process(COMMAND diff -u ${EXPECTED} ${actualFile} OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "output differs from ${EXPECTED}:\n${difference}")
endif()
