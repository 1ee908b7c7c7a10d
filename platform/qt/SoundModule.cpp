#include "platform/qt/SoundModule.h"

#include "platform/SharedLibrary.h"

namespace platform {

const SoundModule* SoundModule::Open(std::string& error) {
    // Opened once for the life of the program; the module stays loaded, as its threads and the
    // objects it made may outlive any one user.
    static const struct Opened {
        SoundModule module;
        std::string error;
        bool ok = false;
        Opened() {
            void* handle = OpenSharedLibrary(KARAOKE_SOUND_MODULE, error);
            if (handle == nullptr)
                return;
            std::string missing;
            ok = FindLibraryFunction(handle, kOpenOutput, module.openOutput, missing) &&
                 FindLibraryFunction(handle, kMakeMicrophone, module.makeMicrophone, missing);
            if (!ok)
                error = std::string(KARAOKE_SOUND_MODULE) + " has no " + missing;
        }
    } opened;
    error = opened.error;
    return opened.ok ? &opened.module : nullptr;
}

std::unique_ptr<AudioOutput> SoundModule::OpenOutput(std::string& report) {
    const SoundModule* module = Open(report);
    return std::unique_ptr<AudioOutput>(module != nullptr ? module->openOutput(report) : nullptr);
}

std::unique_ptr<Microphone> SoundModule::MakeMicrophone(Log& log, std::string& error) {
    const SoundModule* module = Open(error);
    return std::unique_ptr<Microphone>(module != nullptr ? module->makeMicrophone(log) : nullptr);
}

}  // namespace platform
