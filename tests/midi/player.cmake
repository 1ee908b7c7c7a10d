add_executable(player_tests MidiPlayerTest.cpp)
target_link_libraries(player_tests PRIVATE karaoke_midi karaoke_headless GTest::gtest_main)
gtest_discover_tests(player_tests PROPERTIES TIMEOUT 60)
