# How often the melody channel found from the words agrees with a track named as the melody:
# cmake --build . --target melody_agreement && bench/melody_agreement CORPUS_FOLDER
add_executable(melody_agreement ${CMAKE_CURRENT_LIST_DIR}/MelodyAgreement.cpp)
target_link_libraries(melody_agreement PRIVATE karaoke_midi)
