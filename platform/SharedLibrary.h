#pragma once

#include <dlfcn.h>

#include <string>

namespace platform {

// Opens a shared library by name, its symbols bound at once and kept to itself; null, with
// `error` saying why, when it cannot be opened.
inline void* OpenSharedLibrary(const char* name, std::string& error) {
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : std::string(name) + " did not open";
    }
    return handle;
}

// Looks `name` up in a library opened with dlopen, as `function`; false, with `missing` set to
// the name, when the library has no such function.
template <typename Function>
bool FindLibraryFunction(void* library, const char* name, Function& function,
                         std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr)
        missing = name;
    return function != nullptr;
}

}  // namespace platform
