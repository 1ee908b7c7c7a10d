/*
 * Keeps iconv converters between uses: Open hands out a kept one or creates one, and Close takes
 * it back, dropping the one kept longest when full.
 */
#include "midi/ConverterCache.h"

namespace midi {

ConverterCache::ConverterCache() {
    entries_.reserve(kKept);
}

ConverterCache::~ConverterCache() {
    for (const Entry& entry : entries_) {
        iconv_close(entry.converter);
    }
}

ConverterCache& ConverterCache::OfThisThread() {
    thread_local ConverterCache cache;
    return cache;
}

iconv_t ConverterCache::Open(const std::string& name) {
    for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
        if (entry->name == name) {
            const iconv_t converter = entry->converter;
            // Removed while in use, so no two users share a converter and the destructor closes
            // only returned ones.
            entries_.erase(entry);
            return converter;
        }
    }
    // On failure this returns (iconv_t)-1, not null.
    return iconv_open("UTF-8", name.c_str());
}

void ConverterCache::Close(const std::string& name, iconv_t converter) noexcept {
    if (entries_.size() == kKept) {
        iconv_close(entries_.front().converter);
        entries_.erase(entries_.begin());
    }
    try {
        entries_.push_back({name, converter});
    } catch (...) {
        iconv_close(converter);  // no memory to keep it
    }
}

}  // namespace midi
