#pragma once

#include <memory>
#include <string>

#include "platform/AudioOutput.h"
#include "platform/Log.h"
#include "platform/Microphone.h"

namespace platform {

// The sound device's output and microphone (PulseOutput and QtMicrophone), in a module of their
// own opened when the sound or the microphone is first needed instead of being linked: PulseAudio
// and Qt Multimedia bring a dozen libraries (through libpulse, libsndfile and its codecs), which
// would otherwise all be loaded and relocated before the app's first frame.
class SoundModule {
public:
    // The module's functions, exported by these names.
    using OpenOutputFunction = AudioOutput* (*)(std::string& report);
    using MakeMicrophoneFunction = Microphone* (*)(Log& log);
    static constexpr const char* kOpenOutput = "karaoke_open_output";
    static constexpr const char* kMakeMicrophone = "karaoke_make_microphone";

    // Opens the module on the first call; null when it, or one of its functions, is missing,
    // with `error` saying which.
    static const SoundModule* Open(std::string& error);
    // As AudioOutput::Opener: the module's output on the default device; null, with the reason
    // in `report`, when the module or the device is missing.
    static std::unique_ptr<AudioOutput> OpenOutput(std::string& report);
    // The module's microphone; null, with the reason in `error`, when the module is missing.
    static std::unique_ptr<Microphone> MakeMicrophone(Log& log, std::string& error);

    OpenOutputFunction openOutput = nullptr;
    MakeMicrophoneFunction makeMicrophone = nullptr;
};

}  // namespace platform
