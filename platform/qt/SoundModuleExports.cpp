// The sound module's entry points, its only visible symbols: SoundModule finds them by name.

#include <type_traits>

#include "platform/qt/PulseOutput.h"
#include "platform/qt/QtMicrophone.h"
#include "platform/qt/SoundModule.h"

extern "C" [[gnu::visibility("default")]] platform::AudioOutput* karaoke_open_output(
    std::string& report) {
    // release() gives up ownership, as only a raw pointer crosses the C interface;
    // SoundModule::OpenOutput puts it back into a unique_ptr.
    return platform::PulseOutput::Opened(report).release();
}

extern "C" [[gnu::visibility("default")]] platform::Microphone* karaoke_make_microphone(
    platform::Log& log) {
    return new platform::QtMicrophone(log);
}

// A lookup by name checks no types, so a changed signature must fail here, at compile time.
static_assert(
    std::is_same_v<decltype(&karaoke_open_output), platform::SoundModule::OpenOutputFunction>);
static_assert(std::is_same_v<decltype(&karaoke_make_microphone),
                             platform::SoundModule::MakeMicrophoneFunction>);
