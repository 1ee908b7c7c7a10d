// FluidSynth as Debian builds it runs every render call through an OpenMP parallel region, with
// a single thread unless the synthesizer is given more cores. The GNU OpenMP runtime makes and
// frees a team record for each single-thread region, so the audio thread would allocate on every
// block. A region of one thread is the same as its body run on the calling thread (orphaned
// work-sharing, tasks and barriers behave as in a team of one), so those regions run the body
// at once here; regions of more threads go to the runtime. The executables export this symbol
// (see this folder's CMakeLists.txt), so that the library opened later binds to it.

#include <dlfcn.h>

#include <atomic>

namespace {

using ParallelRegion = void (*)(void (*)(void*), void*, unsigned, unsigned);

ParallelRegion RuntimeParallel() {
    static std::atomic<ParallelRegion> runtime{nullptr};
    ParallelRegion found = runtime.load(std::memory_order_acquire);
    if (found != nullptr)
        return found;
    // The runtime is loaded with the library that calls it, privately, so it is asked by name.
    void* library = dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
        library = dlopen("libgomp.so.1", RTLD_NOW | RTLD_LOCAL);
    found = library ? reinterpret_cast<ParallelRegion>(dlsym(library, "GOMP_parallel")) : nullptr;
    runtime.store(found, std::memory_order_release);
    return found;
}

}  // namespace

extern "C" void GOMP_parallel(void (*body)(void*), void* data, unsigned threads, unsigned flags) {
    if (threads == 1) {
        body(data);
        return;
    }
    if (ParallelRegion runtime = RuntimeParallel())
        runtime(body, data, threads, flags);
    else
        body(data);
}
