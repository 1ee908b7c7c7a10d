#pragma once

#include <fluidsynth.h>

#include <string>

namespace midi {

// The FluidSynth functions the synthesizer calls, looked up in the shared library when the first
// synthesizer is made instead of being linked: FluidSynth brings some forty libraries of its own,
// which would otherwise all be loaded before the app's first frame.
class FluidSynthLibrary {
public:
    // Opens the library on the first call; null when it, or one of the functions, is missing,
    // with `error` saying which.
    static const FluidSynthLibrary* Open(std::string& error);

    decltype(&::new_fluid_settings) newSettings = nullptr;
    decltype(&::delete_fluid_settings) deleteSettings = nullptr;
    decltype(&::fluid_settings_setnum) setNumber = nullptr;
    decltype(&::fluid_settings_setint) setInteger = nullptr;
    decltype(&::new_fluid_synth) newSynth = nullptr;
    decltype(&::delete_fluid_synth) deleteSynth = nullptr;
    decltype(&::fluid_synth_sfload) loadSoundFont = nullptr;
    decltype(&::fluid_synth_noteon) noteOn = nullptr;
    decltype(&::fluid_synth_noteoff) noteOff = nullptr;
    decltype(&::fluid_synth_key_pressure) keyPressure = nullptr;
    decltype(&::fluid_synth_cc) controlChange = nullptr;
    decltype(&::fluid_synth_program_change) programChange = nullptr;
    decltype(&::fluid_synth_channel_pressure) channelPressure = nullptr;
    decltype(&::fluid_synth_pitch_bend) pitchBend = nullptr;
    decltype(&::fluid_synth_sysex) sysex = nullptr;
    decltype(&::fluid_synth_system_reset) systemReset = nullptr;
    decltype(&::fluid_synth_set_gen) setGenerator = nullptr;
    decltype(&::fluid_synth_set_gain) setGain = nullptr;
    decltype(&::fluid_synth_write_float) writeFloat = nullptr;
    decltype(&::fluid_synth_get_active_voice_count) activeVoices = nullptr;
    decltype(&::fluid_set_log_function) setLogFunction = nullptr;
    decltype(&::fluid_default_log_function) defaultLogFunction = nullptr;
    // OpenMP's, when FluidSynth reads SoundFonts with it; may be null.
    void (*setOpenMpThreads)(int) = nullptr;

private:
    // Finds every function in the opened library; false, naming the first one missing, if not.
    bool Bind(void* library, std::string& missing);
};

}  // namespace midi
