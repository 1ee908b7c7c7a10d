#include "platform/sndfile/SndFileLibrary.h"

#include <dlfcn.h>

namespace platform {

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr)
        missing = name;
    return function != nullptr;
}

}  // namespace

bool SndFileLibrary::Bind(void* library, std::string& missing) {
    return Find(library, "sf_command", command, missing) &&
           Find(library, "sf_format_check", formatCheck, missing) &&
           Find(library, "sf_open_fd", openFd, missing) &&
           Find(library, "sf_set_string", setString, missing) &&
           Find(library, "sf_writef_short", writeShort, missing) &&
           Find(library, "sf_writef_float", writeFloat, missing) &&
           Find(library, "sf_error", error, missing) &&
           Find(library, "sf_strerror", strError, missing) &&
           Find(library, "sf_error_number", errorNumber, missing) &&
           Find(library, "sf_close", close, missing);
}

const SndFileLibrary* SndFileLibrary::Open(std::string& error) {
    // Opened once for the life of the program; the library stays loaded.
    static const struct Opened {
        SndFileLibrary library;
        std::string error;
        bool ok = false;
        Opened() {
            void* handle = dlopen(KARAOKE_SNDFILE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                const char* reason = dlerror();
                error = reason != nullptr ? reason : KARAOKE_SNDFILE_LIBRARY " did not open";
                return;
            }
            std::string missing;
            ok = library.Bind(handle, missing);
            if (!ok)
                error = std::string(KARAOKE_SNDFILE_LIBRARY) + " has no " + missing;
        }
    } opened;
    error = opened.error;
    return opened.ok ? &opened.library : nullptr;
}

}  // namespace platform
