# When the sung words light up on screen against when they are heard (bench/highlight_timing.sh).
if(TARGET karaoke_qt_platform)
  add_executable(highlight_timing_bench ${CMAKE_CURRENT_LIST_DIR}/HighlightTimingBench.cpp)
  target_link_libraries(highlight_timing_bench PRIVATE karaoke_qt_sound)
endif()
