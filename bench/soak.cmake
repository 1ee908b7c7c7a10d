# The headless app over a long session, for its memory and open files (soak_bench), and a short
# run of it among the tests so that its steps keep up with the app.
add_executable(soak_bench ${CMAKE_CURRENT_LIST_DIR}/SoakBench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BenchHands.cpp)
target_link_libraries(soak_bench PRIVATE karaoke_headless_home karaoke_headless)
target_compile_definitions(soak_bench PRIVATE KARAOKE_RESOURCES_DIR="${KARAOKE_RESOURCES_DIR}")
add_test(NAME soak_short COMMAND soak_bench --songs 12 --takes 3)
set_tests_properties(soak_short PROPERTIES TIMEOUT 120)
