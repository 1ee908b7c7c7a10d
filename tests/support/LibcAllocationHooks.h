#pragma once

// Replaces the C library's allocation functions with ones that hand every block to the program's
// AllocationMade and AllocationFreed around glibc's own (__libc_*), so that every allocation of
// the process is seen, a library's included. Include in one source file of a program, which
// defines both functions.

#include <cerrno>
#include <cstddef>

// Called with each block made (null when the allocation failed); returns it.
void* AllocationMade(void* pointer);
// Called with each block before it is freed or reallocated; may be null.
void AllocationFreed(void* pointer);

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);

void* malloc(std::size_t size) noexcept {
    return AllocationMade(__libc_malloc(size));
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    return AllocationMade(__libc_calloc(count, size));
}
void* realloc(void* pointer, std::size_t size) noexcept {
    AllocationFreed(pointer);
    return AllocationMade(__libc_realloc(pointer, size));
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return AllocationMade(__libc_memalign(alignment, size));
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return AllocationMade(__libc_memalign(alignment, size));
}
int posix_memalign(void** pointer, std::size_t alignment, std::size_t size) noexcept {
    *pointer = AllocationMade(__libc_memalign(alignment, size));
    return *pointer != nullptr ? 0 : ENOMEM;
}
void free(void* pointer) noexcept {
    AllocationFreed(pointer);
    __libc_free(pointer);
}
}
