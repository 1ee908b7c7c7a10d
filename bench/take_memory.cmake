# The memory a take holds on the headless app, counted in allocated bytes (take_memory_bench).
add_executable(take_memory_bench ${CMAKE_CURRENT_LIST_DIR}/TakeMemoryBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BenchHands.cpp)
target_link_libraries(take_memory_bench PRIVATE karaoke_headless_home karaoke_headless)
target_compile_definitions(take_memory_bench PRIVATE
  KARAOKE_RESOURCES_DIR="${KARAOKE_RESOURCES_DIR}")
