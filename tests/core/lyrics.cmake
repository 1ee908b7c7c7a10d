add_executable(lyrics_tests LyricsManagerTest.cpp)
target_link_libraries(lyrics_tests PRIVATE karaoke_lyrics karaoke_themes karaoke_headless karaoke_headless_ui
                      GTest::gtest_main)
gtest_discover_tests(lyrics_tests)
