# Plays the first shipped song through karaoke-headless and checks that it plays and that its
# lyric window highlights what has been sung.
# -DDRIVER=program -DRESOURCES=folder -DSCRIPT=file
if(NOT EXISTS ${RESOURCES}/list_data AND NOT EXISTS ${RESOURCES}/list_data.txt)
  message(FATAL_ERROR "no shipped songs in ${RESOURCES}")
endif()
execute_process(
  COMMAND ${DRIVER} --resources ${RESOURCES} ${SCRIPT}
  OUTPUT_VARIABLE output
  ERROR_VARIABLE diagnostics
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "karaoke-headless ended with ${status}\n${diagnostics}")
endif()
if(NOT output MATCHES "posCanvas=Player song=1 playing=1")
  message(FATAL_ERROR "the first song does not play:\n${output}")
endif()
# A window with something sung: text between the highlight colour's tags.
if(NOT output MATCHES "Player/Lyrics\tshown\t<color=#[0-9A-F]+>[^<]+</color>")
  message(FATAL_ERROR "the lyric window never highlighted a sung part:\n${output}")
endif()
