add_executable(loader_bench ${CMAKE_CURRENT_LIST_DIR}/LoaderBench.cpp)
target_link_libraries(loader_bench PRIVATE karaoke_midi PkgConfig::FLUIDSYNTH benchmark::benchmark)
target_compile_definitions(loader_bench PRIVATE KARAOKE_CORPUS_DIR="${KARAOKE_CORPUS_DIR}")

add_executable(loader_memory ${CMAKE_CURRENT_LIST_DIR}/LoaderMemory.cpp)
target_link_libraries(loader_memory PRIVATE karaoke_midi)
target_compile_definitions(loader_memory PRIVATE KARAOKE_CORPUS_DIR="${KARAOKE_CORPUS_DIR}")
