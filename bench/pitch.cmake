add_executable(pitch_bench ${CMAKE_CURRENT_LIST_DIR}/PitchBench.cpp)
target_link_libraries(pitch_bench PRIVATE karaoke_pitch karaoke_aubio)
