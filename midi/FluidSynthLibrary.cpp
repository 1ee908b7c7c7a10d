/*
 * Loads FluidSynth at run time and fills a table of function pointers from it. The first Open does
 * the work inside a static object, which keeps the table and the outcome; later calls only read
 * them. The table is handed out only when all the required functions were found.
 */
#include "midi/FluidSynthLibrary.h"

#include "platform/SharedLibrary.h"

namespace midi {

using platform::FindLibraryFunction;
using platform::OpenSharedLibrary;

// The chain stops at the first function not found, so `missing` names that one and the pointers
// after it stay null.
bool FluidSynthLibrary::Bind(void* library, std::string& missing) {
    return FindLibraryFunction(library, "new_fluid_settings", newSettings, missing) &&
           FindLibraryFunction(library, "delete_fluid_settings", deleteSettings, missing) &&
           FindLibraryFunction(library, "fluid_settings_setnum", setNumber, missing) &&
           FindLibraryFunction(library, "fluid_settings_setint", setInteger, missing) &&
           FindLibraryFunction(library, "new_fluid_synth", newSynth, missing) &&
           FindLibraryFunction(library, "delete_fluid_synth", deleteSynth, missing) &&
           FindLibraryFunction(library, "fluid_synth_sfload", loadSoundFont, missing) &&
           FindLibraryFunction(library, "fluid_synth_noteon", noteOn, missing) &&
           FindLibraryFunction(library, "fluid_synth_noteoff", noteOff, missing) &&
           FindLibraryFunction(library, "fluid_synth_key_pressure", keyPressure, missing) &&
           FindLibraryFunction(library, "fluid_synth_cc", controlChange, missing) &&
           FindLibraryFunction(library, "fluid_synth_program_change", programChange, missing) &&
           FindLibraryFunction(library, "fluid_synth_channel_pressure", channelPressure, missing) &&
           FindLibraryFunction(library, "fluid_synth_pitch_bend", pitchBend, missing) &&
           FindLibraryFunction(library, "fluid_synth_sysex", sysex, missing) &&
           FindLibraryFunction(library, "fluid_synth_system_reset", systemReset, missing) &&
           FindLibraryFunction(library, "fluid_synth_set_gen", setGenerator, missing) &&
           FindLibraryFunction(library, "fluid_synth_set_gain", setGain, missing) &&
           FindLibraryFunction(library, "fluid_synth_write_float", writeFloat, missing) &&
           FindLibraryFunction(library, "fluid_synth_get_active_voice_count", activeVoices,
                               missing) &&
           FindLibraryFunction(library, "fluid_set_log_function", setLogFunction, missing) &&
           FindLibraryFunction(library, "fluid_default_log_function", defaultLogFunction, missing);
}

// C++ runs the static's constructor once even when threads call together. A failure is kept as
// well: later calls report the same error without trying again.
const FluidSynthLibrary* FluidSynthLibrary::Open(std::string& error) {
    // Opened once for the life of the program; the library stays loaded.
    static const struct Opened {
        FluidSynthLibrary library;
        std::string error;
        bool ok = false;
        Opened() {
            void* handle = OpenSharedLibrary(KARAOKE_FLUIDSYNTH_LIBRARY, error);
            // Returns with `ok` still false and the error that the opening gave.
            if (handle == nullptr)
                return;
            std::string missing;
            ok = library.Bind(handle, missing);
            if (!ok)
                error = std::string(KARAOKE_FLUIDSYNTH_LIBRARY) + " has no " + missing;
            // A string of its own, so that a library without this function is not reported as an
            // error; the pointer then has to be checked before use.
            std::string optional;
            FindLibraryFunction(handle, "omp_set_num_threads", library.setOpenMpThreads, optional);
        }
    } opened;
    error = opened.error;
    // Points into the static object, so callers share one table and must not delete it.
    return opened.ok ? &opened.library : nullptr;
}

}  // namespace midi
