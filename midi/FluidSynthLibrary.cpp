#include "midi/FluidSynthLibrary.h"

#include <dlfcn.h>

namespace midi {

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr)
        missing = name;
    return function != nullptr;
}

}  // namespace

bool FluidSynthLibrary::Bind(void* library, std::string& missing) {
    return Find(library, "new_fluid_settings", newSettings, missing) &&
           Find(library, "delete_fluid_settings", deleteSettings, missing) &&
           Find(library, "fluid_settings_setnum", setNumber, missing) &&
           Find(library, "fluid_settings_setint", setInteger, missing) &&
           Find(library, "new_fluid_synth", newSynth, missing) &&
           Find(library, "delete_fluid_synth", deleteSynth, missing) &&
           Find(library, "fluid_synth_sfload", loadSoundFont, missing) &&
           Find(library, "fluid_synth_noteon", noteOn, missing) &&
           Find(library, "fluid_synth_noteoff", noteOff, missing) &&
           Find(library, "fluid_synth_key_pressure", keyPressure, missing) &&
           Find(library, "fluid_synth_cc", controlChange, missing) &&
           Find(library, "fluid_synth_program_change", programChange, missing) &&
           Find(library, "fluid_synth_channel_pressure", channelPressure, missing) &&
           Find(library, "fluid_synth_pitch_bend", pitchBend, missing) &&
           Find(library, "fluid_synth_sysex", sysex, missing) &&
           Find(library, "fluid_synth_system_reset", systemReset, missing) &&
           Find(library, "fluid_synth_set_gen", setGenerator, missing) &&
           Find(library, "fluid_synth_set_gain", setGain, missing) &&
           Find(library, "fluid_synth_write_float", writeFloat, missing) &&
           Find(library, "fluid_synth_get_active_voice_count", activeVoices, missing) &&
           Find(library, "fluid_set_log_function", setLogFunction, missing) &&
           Find(library, "fluid_default_log_function", defaultLogFunction, missing);
}

const FluidSynthLibrary* FluidSynthLibrary::Open(std::string& error) {
    // Opened once for the life of the program; the library stays loaded.
    static const struct Opened {
        FluidSynthLibrary library;
        std::string error;
        bool ok = false;
        Opened() {
            void* handle = dlopen(KARAOKE_FLUIDSYNTH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                error = dlerror();
                return;
            }
            std::string missing;
            ok = library.Bind(handle, missing);
            if (!ok)
                error = std::string(KARAOKE_FLUIDSYNTH_LIBRARY) + " has no " + missing;
            std::string optional;
            Find(handle, "omp_set_num_threads", library.setOpenMpThreads, optional);
        }
    } opened;
    error = opened.error;
    return opened.ok ? &opened.library : nullptr;
}

}  // namespace midi
