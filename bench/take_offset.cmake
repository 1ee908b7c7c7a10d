# How well a take lines up with the song through PulseAudio's loopback (bench/take_offset.sh),
# and how far a saved take lies from a render of its song (take_match, for the end-to-end test).
add_library(karaoke_song_match STATIC ${CMAKE_CURRENT_LIST_DIR}/SongMatch.cpp)
add_executable(take_match ${CMAKE_CURRENT_LIST_DIR}/TakeMatch.cpp)
target_link_libraries(take_match PRIVATE karaoke_song_match karaoke_platform)
if(TARGET karaoke_qt_platform)
  add_executable(take_offset_bench ${CMAKE_CURRENT_LIST_DIR}/TakeOffsetBench.cpp)
  target_link_libraries(take_offset_bench PRIVATE karaoke_song_match karaoke_qt_platform karaoke_qt_sound karaoke_recording
    karaoke_storage)
endif()
