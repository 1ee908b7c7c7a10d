#include "midi/TextEncoding.h"

#include <uchardet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "midi/ConverterCache.h"

namespace midi {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr std::size_t kSampleLimit = 1024;

// Code points of Windows-1252 bytes 0x80 to 0x9F. The undefined 81, 8D, 8F, 90 and 9D keep
// their C1 code point, as web browsers decode them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(char32_t codePoint, std::string& out) {
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// Encodings that the Windows-1252 table serves better than iconv: text labelled Latin-1 in
// the wild is Windows-1252, and glibc refuses its five undefined bytes.
bool IsWindows1252Like(const std::string& name) {
    return name.empty() || name == "ASCII" || name == "ISO-8859-1" || name == "WINDOWS-1252" ||
           name == "UTF-8";
}

// The detector tells Latin code pages apart poorly on a few accented letters, and may name
// an ISO 8859 or Mac one. Bytes 80 to 9F are controls in ISO 8859 and letters in Mac code
// pages, but quotes and dashes in Windows code pages, which MIDI files mostly come from.
bool IsUnlikelyLatinGuess(const std::string& name, std::string_view sample) {
    const bool isoOrMacLatin =
        (name.starts_with("ISO-8859-") && name != "ISO-8859-5" && name != "ISO-8859-6" &&
         name != "ISO-8859-7" && name != "ISO-8859-8" && name != "ISO-8859-11") ||
        name == "MAC-CENTRALEUROPE";
    return isoOrMacLatin && std::any_of(sample.begin(), sample.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte >= 0x80 && byte < 0xA0;
           });
}

using Detector = std::unique_ptr<uchardet, decltype(&uchardet_delete)>;

std::string DetectedCharset(std::string_view sample) {
    // A detector is costly to make; each thread keeps one and resets it.
    thread_local Detector detector(uchardet_new(), &uchardet_delete);
    if (!detector) {
        return {};
    }
    uchardet_reset(detector.get());
    // A KB of text settles the guess; the detector takes some 200 ns a byte.
    sample = sample.substr(0, kSampleLimit);
    if (uchardet_handle_data(detector.get(), sample.data(), sample.size()) != 0) {
        return {};
    }
    uchardet_data_end(detector.get());
    const char* charset = uchardet_get_charset(detector.get());
    const std::string name = charset ? charset : "";
    return IsUnlikelyLatinGuess(name, sample) ? std::string() : name;
}

// Length of the UTF-8 sequence starting at `at`, or 0 when it is malformed, overlong, a
// surrogate or beyond U+10FFFF.
std::size_t Utf8SequenceLength(const unsigned char* at, std::size_t left) {
    const unsigned char lead = at[0];
    std::size_t length = 0;
    char32_t minimum = 0;
    char32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (left < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((at[i] & 0xC0) != 0x80) {
            return 0;
        }
        codePoint = (codePoint << 6) | (at[i] & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < minimum || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

TextEncoding::TextEncoding(std::string name) : name_(std::move(name)) {
    if (!IsWindows1252Like(name_)) {
        converter_ = ConverterCache::OfThisThread().Open(name_);
    }
    if (converter_ == kNoConverter) {
        name_ = "WINDOWS-1252";
    }
}

TextEncoding TextEncoding::Detect(std::string_view sample) {
    return TextEncoding(DetectedCharset(sample));
}

TextEncoding::TextEncoding(TextEncoding&& other) noexcept
    : name_(std::move(other.name_)), converter_(std::exchange(other.converter_, kNoConverter)) {}

TextEncoding& TextEncoding::operator=(TextEncoding&& other) noexcept {
    if (this != &other) {
        if (converter_ != kNoConverter) {
            ConverterCache::OfThisThread().Close(name_, converter_);
        }
        name_ = std::move(other.name_);
        converter_ = std::exchange(other.converter_, kNoConverter);
    }
    return *this;
}

TextEncoding::~TextEncoding() {
    if (converter_ != kNoConverter) {
        ConverterCache::OfThisThread().Close(name_, converter_);
    }
}

std::string TextEncoding::ToUtf8(std::string_view bytes) {
    if (IsUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string out;
    if (converter_ != kNoConverter && Convert(bytes, out)) {
        return out;
    }
    return FromWindows1252(bytes);
}

bool TextEncoding::Convert(std::string_view bytes, std::string& out) {
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    // Four UTF-8 bytes per input byte covers the encodings met in MIDI files; grow if not.
    out.resize(bytes.size() * 4 + 16);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    std::size_t written = 0;
    // The input first, then a call without input to flush what the converter holds back,
    // such as a Vietnamese letter that a combining accent might still follow.
    for (bool input = true;;) {
        char* to = out.data() + written;
        std::size_t toLeft = out.size() - written;
        const std::size_t result = input ? iconv(converter_, &in, &inLeft, &to, &toLeft)
                                         : iconv(converter_, nullptr, nullptr, &to, &toLeft);
        written = out.size() - toLeft;
        if (result == static_cast<std::size_t>(-1)) {
            if (errno != E2BIG) {
                return false;  // an invalid sequence, or one cut off at the end
            }
            out.resize(out.size() * 2);
        } else if (input) {
            input = false;
        } else {
            break;
        }
    }
    out.resize(written);
    return IsUtf8(out);
}

bool TextEncoding::IsUtf8(std::string_view bytes) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    while (left > 0) {
        std::uint64_t word;
        if (left >= sizeof word) {
            std::memcpy(&word, at, sizeof word);
            if ((word & 0x8080808080808080ull) == 0) {
                at += sizeof word, left -= sizeof word;
                continue;
            }
        }
        if (*at < 0x80) {
            ++at, --left;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(at, left);
        if (length == 0) {
            return false;
        }
        at += length, left -= length;
    }
    return true;
}

std::string TextEncoding::FromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 3);  // the most a byte takes in UTF-8 here
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool high = byte >= 0x80 && byte < 0xA0;
        AppendUtf8(high ? kWindows1252High[byte - 0x80] : byte, out);
    }
    return out;
}

}  // namespace midi
