# Lyric extraction throughput against python3-mido: cmake --build . --target bench_extract_vs_mido
find_program(DEBIAN_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_custom_target(bench_extract_vs_mido
  COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/extract_vs_mido.py $<TARGET_FILE:karaoke-tool> ${KARAOKE_CORPUS_DIR}
  DEPENDS karaoke-tool
  USES_TERMINAL)
