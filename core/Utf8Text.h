#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Character-wise helpers on UTF-8 text, as the search and the credit filter compare texts.
// Bytes that are not valid UTF-8 count as one character each and pass through unchanged.
class Utf8Text {
public:
    // The text in small letters by the Unicode lower-case mapping of each character.
    static std::string Lower(std::string_view text);
    // Appends the text in small letters to `out`, as Lower does.
    static void AppendLower(std::string_view text, std::string& out);
    // Appends the ASCII characters that `text` starts with in small letters; how many they are.
    static std::size_t AppendLowerAscii(std::string_view text, std::string& out);
    // Removes white space (ASCII and Unicode spaces) from both ends.
    static std::string_view Trim(std::string_view text);
    // The number of characters.
    static std::size_t Length(std::string_view text);
    // The first `count` characters (all of the text when it is shorter).
    static std::string_view Prefix(std::string_view text, std::size_t count);
    static bool IsValid(std::string_view text);

private:
    struct Character {
        char32_t code;       // the code point, or the byte itself when not valid UTF-8
        std::size_t length;  // bytes taken
        bool valid;
    };
    static Character Decode(std::string_view text, std::size_t at);
    static void Encode(char32_t code, std::string& out);
    static char32_t LowerCode(char32_t code);
    static bool IsSpace(char32_t code);
};

}  // namespace core
