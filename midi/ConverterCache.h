#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>
#include <vector>

namespace midi {

// Converters to UTF-8 closed by their users, kept for the next user of the same encoding:
// opening one loads and sets up its tables, which costs more than converting a file's texts.
// One cache serves one thread.
class ConverterCache {
public:
    ConverterCache();
    ConverterCache(const ConverterCache&) = delete;
    ConverterCache& operator=(const ConverterCache&) = delete;
    ~ConverterCache();

    // The cache of the calling thread.
    static ConverterCache& OfThisThread();

    // A converter from the encoding to UTF-8, as iconv_open gives it.
    iconv_t Open(const std::string& name);
    // Takes back a converter that Open gave.
    void Close(const std::string& name, iconv_t converter) noexcept;

private:
    static constexpr std::size_t kKept = 8;
    struct Entry {
        std::string name;
        iconv_t converter;
    };
    std::vector<Entry> entries_;
};

}  // namespace midi
