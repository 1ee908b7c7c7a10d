add_executable(catalogue_bench ${CMAKE_CURRENT_LIST_DIR}/CatalogueBench.cpp)
target_link_libraries(catalogue_bench PRIVATE karaoke_core karaoke_storage benchmark::benchmark)
