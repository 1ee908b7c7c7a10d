add_executable(synthesizer_tests FluidSynthesizerTest.cpp AudioThreadTest.cpp)
target_link_libraries(synthesizer_tests PRIVATE karaoke_midi karaoke_headless GTest::gtest_main)
gtest_discover_tests(synthesizer_tests PROPERTIES TIMEOUT 60)

# The cross-thread tests under ThreadSanitizer, in a build of their own that compiles only the
# mixer, the synthesizer and those tests. A failed configure or build shows the end of its log.
# FluidSynth reads SoundFonts with OpenMP, whose uninstrumented threads ThreadSanitizer cannot
# follow, so the SoundFont loads on one thread here.
set(tsan_build ${CMAKE_BINARY_DIR}/tsan-audio)
set(tsan_log ${tsan_build}.log)
add_test(NAME audio_threads_tsan COMMAND sh -c "\
  { \"${CMAKE_COMMAND}\" -S \"${CMAKE_CURRENT_SOURCE_DIR}/tsan\" -B \"${tsan_build}\" \
      -G \"${CMAKE_GENERATOR}\" -DKARAOKE_DEFAULT_SOUNDFONT=\"${KARAOKE_DEFAULT_SOUNDFONT}\" \
      -DKARAOKE_FLUIDSYNTH_LIBRARY=\"${KARAOKE_FLUIDSYNTH_LIBRARY}\" \
    && \"${CMAKE_COMMAND}\" --build \"${tsan_build}\"; } > \"${tsan_log}\" 2>&1 \
  || { tail -40 \"${tsan_log}\"; exit 1; }; \
  OMP_NUM_THREADS=1 TSAN_OPTIONS=halt_on_error=1 \"${tsan_build}/audio_tests_tsan\" --gtest_brief=1")
set_tests_properties(audio_threads_tsan PROPERTIES TIMEOUT 600)
