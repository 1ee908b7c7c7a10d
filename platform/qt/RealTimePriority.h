#pragma once

#include <pthread.h>

#include <string>

namespace platform {

// On a busy machine an ordinary thread wakes too late to keep a buffer of a few milliseconds
// filled: the thread is given real-time scheduling when that is allowed (root, or a real-time
// limit such as the audio group's), just below the sound server's own threads. Returns what it
// got, for the log.
std::string RaiseToRealTime(pthread_t thread);

}  // namespace platform
