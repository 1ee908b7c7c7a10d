#pragma once

#include <dlfcn.h>

#include <string>

namespace platform {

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
