# Builds the resource store from the generated songs with the content tool's jobs:
#   extract  the lyric text of each song         SONGS/hasil/NAME.txt
#   filter   the credit lines removed from them  SONGS/hasil/hasil/NAME.txt
#   encrypt  the scrambled songs                 SONGS/hasilencrypt/NAME.mid
#   list     the catalogue of the scrambled songs, renamed NAME.mid.bytes
# and lays them out for the folder-backed resource store, where the app asks for
#   list_data                     -> list_data.txt
#   Midis/NAME.mid.bytes          -> Midis/NAME.mid.bytes (the scrambled song)
#   Midis/NAME.bytes              -> Midis/NAME.bytes.txt (its lyrics; ".mid" removed)
# and beside them the app's privacy policy page.
# Arguments: TOOL, SONGS (folder of NAME.mid), WORK (scratch folder), RESOURCES, POLICY (the
# privacy policy page).

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${status}")
  endif()
endfunction()

file(REMOVE_RECURSE ${SONGS}/hasil ${SONGS}/hasilencrypt ${WORK})
run(${TOOL} extract-quiet ${SONGS})
run(${TOOL} filter ${SONGS}/hasil)
run(${TOOL} encrypt ${SONGS})

# The catalogue job takes ".bytes" files and names each song by its file name.
file(GLOB scrambled ${SONGS}/hasilencrypt/*.mid)
file(MAKE_DIRECTORY ${WORK})
foreach(song ${scrambled})
  get_filename_component(file ${song} NAME)
  file(COPY_FILE ${song} ${WORK}/${file}.bytes)
endforeach()
run(${TOOL} list ${WORK})

file(REMOVE_RECURSE ${RESOURCES})
file(MAKE_DIRECTORY ${RESOURCES}/Midis)
file(COPY_FILE ${WORK}/hasil/ListData.txt ${RESOURCES}/list_data.txt)
foreach(song ${scrambled})
  get_filename_component(file ${song} NAME)
  get_filename_component(name ${song} NAME_WLE)
  file(COPY_FILE ${WORK}/${file}.bytes ${RESOURCES}/Midis/${file}.bytes)
  file(COPY_FILE ${SONGS}/hasil/hasil/${name}.txt ${RESOURCES}/Midis/${name}.bytes.txt)
endforeach()
file(COPY_FILE ${POLICY} ${RESOURCES}/privacy-policy.html)
