#include "platform/qt/SoundModule.h"

#include <dlfcn.h>

namespace platform {

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function, std::string& error) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr)
        error = std::string(KARAOKE_SOUND_MODULE) + " has no " + name;
    return function != nullptr;
}

}  // namespace

const SoundModule* SoundModule::Open(std::string& error) {
    // Opened once for the life of the program; the module stays loaded, as its threads and the
    // objects it made may outlive any one user.
    static const struct Opened {
        SoundModule module;
        std::string error;
        bool ok = false;
        Opened() {
            void* handle = dlopen(KARAOKE_SOUND_MODULE, RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                const char* reason = dlerror();
                error = reason != nullptr ? reason : KARAOKE_SOUND_MODULE " did not open";
                return;
            }
            ok = Find(handle, kOpenOutput, module.openOutput, error) &&
                 Find(handle, kMakeMicrophone, module.makeMicrophone, error);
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
