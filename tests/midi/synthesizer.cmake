add_executable(synthesizer_tests FluidSynthesizerTest.cpp AudioThreadTest.cpp KeyAndTempoTest.cpp)
target_link_libraries(synthesizer_tests PRIVATE karaoke_midi karaoke_lyrics karaoke_headless
  karaoke_headless_ui GTest::gtest_main)
gtest_discover_tests(synthesizer_tests PROPERTIES TIMEOUT 300)

# The cross-thread tests under ThreadSanitizer, in a build of their own that compiles only the
# mixer, the synthesizer, the desktop output and microphone and those tests. FluidSynth reads
# SoundFonts with OpenMP, whose uninstrumented threads ThreadSanitizer cannot follow, so the
# SoundFont loads on one thread here. The output plays on PulseAudio (started on a null sink
# where none runs), and the microphone records from its monitor.
karaoke_standalone_test(audio_threads_tsan ${CMAKE_CURRENT_SOURCE_DIR}/tsan audio_tests_tsan 600
  "PULSE_SERVER=$(${CMAKE_SOURCE_DIR}/scripts/start-pulseaudio.sh) OMP_NUM_THREADS=1 TSAN_OPTIONS='halt_on_error=1 suppressions=${CMAKE_CURRENT_SOURCE_DIR}/tsan/libraries.supp'"
  "KARAOKE_DEFAULT_SOUNDFONT=${KARAOKE_DEFAULT_SOUNDFONT}"
  "KARAOKE_FLUIDSYNTH_LIBRARY=${KARAOKE_FLUIDSYNTH_LIBRARY}")
