/*
 * Fills a table of libsndfile function pointers at run time. The first Open loads the library and
 * has Bind look up each entry; later calls reuse that one result, good or bad.
 */
#include "platform/sndfile/SndFileLibrary.h"

#include "platform/SharedLibrary.h"

namespace platform {

bool SndFileLibrary::Bind(void* library, std::string& missing) {
    // The chain stops at the first name not found and leaves the pointers after it null, so the
    // table is usable only when this returns true.
    return FindLibraryFunction(library, "sf_command", command, missing) &&
           FindLibraryFunction(library, "sf_format_check", formatCheck, missing) &&
           FindLibraryFunction(library, "sf_open_fd", openFd, missing) &&
           FindLibraryFunction(library, "sf_set_string", setString, missing) &&
           FindLibraryFunction(library, "sf_writef_short", writeShort, missing) &&
           FindLibraryFunction(library, "sf_writef_float", writeFloat, missing) &&
           FindLibraryFunction(library, "sf_error", error, missing) &&
           FindLibraryFunction(library, "sf_strerror", strError, missing) &&
           FindLibraryFunction(library, "sf_error_number", errorNumber, missing) &&
           FindLibraryFunction(library, "sf_close", close, missing);
}

const SndFileLibrary* SndFileLibrary::Open(std::string& error) {
    // Opened once for the life of the program; the library stays loaded.
    static const struct Opened {
        SndFileLibrary library;
        std::string error;
        bool ok = false;
        // Runs once even when several threads call Open together, as a local static's
        // initialisation does.
        Opened() {
            void* handle = OpenSharedLibrary(KARAOKE_SNDFILE_LIBRARY, error);
            if (handle == nullptr)
                return;
            std::string missing;
            ok = library.Bind(handle, missing);
            if (!ok)
                error = std::string(KARAOKE_SNDFILE_LIBRARY) + " has no " + missing;
        }
    } opened;
    // Copied out on each call, so a later caller also learns why the first attempt failed; nothing
    // is retried.
    error = opened.error;
    return opened.ok ? &opened.library : nullptr;
}

}  // namespace platform
