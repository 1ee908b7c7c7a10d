/*
 * Lowers UTF-8 text one character at a time: ASCII takes a short path, longer sequences are
 * decoded, mapped and encoded again. A byte that starts no valid sequence is copied alone and
 * decoding resumes at the next byte, so damaged input neither stops the loop nor loses data. The
 * result may differ in length from the input, because a letter and its small form can need
 * different numbers of bytes.
 */
#include "browse/LowerCase.h"

#include <locale.h>
#include <wctype.h>

#include <cstdint>

namespace {

// The case mapping of the C.UTF-8 locale covers all of Unicode; without it, ASCII only.
locale_t UnicodeLocale() {
    // Created once, at the first character outside ASCII, and kept for the life of the process.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

char32_t Lower(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    const locale_t locale = UnicodeLocale();
    return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

// Decodes the character at `at`; 0 bytes used when the bytes there are not valid UTF-8.
int Decode(std::string_view text, std::size_t at, char32_t& c) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    // 0x80 to 0xBF only continue a character, 0xC0 and 0xC1 could only start overlong forms, and
    // 0xF5 upwards would pass 0x10FFFF, so none of them may lead.
    const int length = lead >= 0xF5   ? 0
                       : lead >= 0xF0 ? 4
                       : lead >= 0xE0 ? 3
                       : lead >= 0xC2 ? 2
                                      : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    // Keeps the lead byte's payload bits. For 0xC3 0x89 the mask is 0xFF >> 3 = 0x1F, which leaves
    // 3; the loop then makes (3 << 6) | 9 = 0xC9.
    c = lead & (0xFF >> (length + 1));
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // The least value each length may carry, indexed by length. 0xE0 0x80 0x80 decodes to 0, below
    // 0x800, and is refused as overlong.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string LowerCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // Unsigned, because a plain char may be negative and would then pass for ASCII.
        const auto lead = static_cast<std::uint8_t>(text[at]);
        if (lead < 0x80) {
            out += static_cast<char>(Lower(lead));
            ++at;
            continue;
        }
        char32_t c = 0;
        const int length = Decode(text, at, c);
        if (length == 0) {
            out += text[at];
            ++at;
            continue;
        }
        Encode(Lower(c), out);
        at += length;
    }
    return out;
}
