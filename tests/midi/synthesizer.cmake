add_executable(synthesizer_tests FluidSynthesizerTest.cpp AudioThreadTest.cpp)
target_link_libraries(synthesizer_tests PRIVATE karaoke_midi karaoke_headless GTest::gtest_main)
gtest_discover_tests(synthesizer_tests PROPERTIES TIMEOUT 300)

# The cross-thread tests under ThreadSanitizer, in a build of their own that compiles only the
# mixer, the synthesizer and those tests. FluidSynth reads SoundFonts with OpenMP, whose
# uninstrumented threads ThreadSanitizer cannot follow, so the SoundFont loads on one thread here.
karaoke_standalone_test(audio_threads_tsan ${CMAKE_CURRENT_SOURCE_DIR}/tsan audio_tests_tsan 600
  "OMP_NUM_THREADS=1 TSAN_OPTIONS=halt_on_error=1"
  "KARAOKE_DEFAULT_SOUNDFONT=${KARAOKE_DEFAULT_SOUNDFONT}"
  "KARAOKE_FLUIDSYNTH_LIBRARY=${KARAOKE_FLUIDSYNTH_LIBRARY}")
