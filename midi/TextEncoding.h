#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace midi {

// The 8-bit or multi-byte encoding of a MIDI file's texts, and their conversion to UTF-8.
// Text that already is valid UTF-8 is kept as it is; other text is converted from the
// detected encoding, or from Windows-1252 when that is unknown or fails for the text.
class TextEncoding {
public:
    // Guesses the encoding from all non-UTF-8 text of one file at once: the detector needs
    // more than a lyric syllable to tell encodings apart.
    static TextEncoding Detect(std::string_view sample);
    static TextEncoding Windows1252() { return TextEncoding("WINDOWS-1252"); }

    TextEncoding(const TextEncoding&) = delete;
    TextEncoding& operator=(const TextEncoding&) = delete;
    TextEncoding(TextEncoding&& other) noexcept;
    TextEncoding& operator=(TextEncoding&& other) noexcept;
    ~TextEncoding();

    // The iconv name of the encoding, WINDOWS-1252 when nothing better was found.
    const std::string& Name() const { return name_; }

    std::string ToUtf8(std::string_view bytes);

    static bool IsUtf8(std::string_view bytes);
    // Maps every byte; the five bytes Windows-1252 leaves undefined become C1 controls.
    static std::string FromWindows1252(std::string_view bytes);

private:
    explicit TextEncoding(std::string name);
    bool Convert(std::string_view bytes, std::string& out);

    std::string name_;
    iconv_t converter_ = reinterpret_cast<iconv_t>(-1);
};

}  // namespace midi
