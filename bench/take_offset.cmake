# How well a take lines up with the song through PulseAudio's loopback (bench/take_offset.sh).
if(TARGET karaoke_qt_platform)
  add_executable(take_offset_bench ${CMAKE_CURRENT_LIST_DIR}/TakeOffsetBench.cpp)
  target_link_libraries(take_offset_bench PRIVATE karaoke_qt_platform karaoke_recording)
endif()
