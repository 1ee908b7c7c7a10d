# The processor time of a key and a tempo against the song as written, how soon a key change is
# heard, and what a song's length in the list costs.
add_executable(key_tempo_bench ${CMAKE_CURRENT_LIST_DIR}/KeyTempoBench.cpp)
target_link_libraries(key_tempo_bench PRIVATE karaoke_core karaoke_storage karaoke_midi karaoke_headless)
get_property(bench_songs_dir GLOBAL PROPERTY KARAOKE_SHIPPED_SONGS_DIR)
target_compile_definitions(key_tempo_bench PRIVATE
  KARAOKE_BENCH_SONG="${bench_songs_dir}/Silent Night - Franz Gruber.mid"
  KARAOKE_RESOURCES_DIR="${KARAOKE_RESOURCES_DIR}")
