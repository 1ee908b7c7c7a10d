#pragma once

#include <sndfile.h>

#include <string>

namespace platform {

// The libsndfile functions the sound file writer calls, looked up in the shared library when
// the first file is written instead of being linked: libsndfile brings the FLAC, Vorbis, Opus and
// MP3 codecs, eight libraries which would otherwise all be loaded before the app's first frame,
// for an export that most starts never make.
class SndFileLibrary {
public:
    // Opens the library on the first call; null when it, or one of the functions, is missing,
    // with `error` saying which.
    static const SndFileLibrary* Open(std::string& error);

    decltype(&::sf_command) command = nullptr;
    decltype(&::sf_format_check) formatCheck = nullptr;
    decltype(&::sf_open_fd) openFd = nullptr;
    decltype(&::sf_set_string) setString = nullptr;
    decltype(&::sf_writef_short) writeShort = nullptr;
    decltype(&::sf_writef_float) writeFloat = nullptr;
    decltype(&::sf_error) error = nullptr;
    decltype(&::sf_strerror) strError = nullptr;
    decltype(&::sf_error_number) errorNumber = nullptr;
    decltype(&::sf_close) close = nullptr;

private:
    // Finds every function in the opened library; false, naming the first one missing, if not.
    bool Bind(void* library, std::string& missing);
};

}  // namespace platform
