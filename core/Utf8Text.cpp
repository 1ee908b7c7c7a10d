/*
 * Reads and changes UTF-8 text one character at a time. Decode is the base of it: it takes a
 * position and tells the code point and how many bytes to move on, and Trim, Length, Prefix and
 * IsValid are loops around it. Lower-casing first runs through the leading ASCII in bulk, then
 * decodes, maps and encodes the rest. No state is kept but the locale, which is made on first use.
 */
#include "core/Utf8Text.h"

#include <locale.h>
#include <string.h>
#include <wctype.h>

#include <cstdint>

namespace core {

// `at` must lie inside the text. The length is at least 1 even for an invalid byte, so loops that
// add it up come to an end.
Utf8Text::Character Utf8Text::Decode(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const Character invalid{lead, 1, false};
    if (lead < 0x80)
        return {lead, 1, true};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    // The lead byte's high bits give the length. `least` is the smallest code that needs that many
    // bytes, for the check against overlong forms below.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return invalid;
    }
    // A sequence cut off by the end of the text counts as invalid, and no byte past the end is
    // read.
    if (at + length > text.size())
        return invalid;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80)
            return invalid;
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        code = (code << 6) | (next & 0x3F);
    }
    // Refuses overlong forms (C0 80 would give 0), codes past the end of Unicode and the
    // surrogates, which UTF-8 does not allow.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return invalid;
    return {code, length, true};
}

// Does no checking of its own: the code must be a valid code point, as Decode and the case mapping
// give it.
void Utf8Text::Encode(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

namespace {

// The case mapping of the C.UTF-8 locale covers all of Unicode; without it, ASCII only.
locale_t UnicodeLocale() {
    // Made once and kept for the life of the program. newlocale gives a null locale on failure,
    // and LowerCode then leaves characters beyond ASCII as they are.
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

}  // namespace

char32_t Utf8Text::LowerCode(char32_t c) {
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c + 0x20 : c;
    const locale_t locale = UnicodeLocale();
    return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

bool Utf8Text::IsSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::string Utf8Text::Lower(std::string_view text) {
    std::string out;
    AppendLower(text, out);
    return out;
}

// Stops at the first byte from 0x80 up and returns its position, so that the caller can go on from
// there.
std::size_t Utf8Text::AppendLowerAscii(std::string_view text, std::string& out) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    const std::size_t start = out.size();
    // Makes room for the whole text at once; the last resize cuts off what was not filled.
    out.resize(start + text.size());
    char* const to = out.data() + start;
    std::size_t at = 0;
    // Eight characters at a time: each byte's high bit tells whether it is from 'A' to 'Z',
    // and then adds the 0x20 that makes it small.
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        memcpy(&word, text.data() + at, 8);
        // The sums below need every byte under 0x80: then none exceeds 0xBE and no carry reaches
        // the next byte.
        if ((word & kHighBits) != 0)
            break;
        // 'A' (0x41) + 0x3F is 0x80 and 'Z' (0x5A) + 0x25 is 0x7F, so only capitals have the high
        // bit in the first sum and not in the second.
        const std::uint64_t fromA = word + 0x3F3F3F3F3F3F3F3F;  // high bit from 'A' up
        const std::uint64_t pastZ = word + 0x2525252525252525;  // high bit past 'Z'
        // Shifted right by two, the 0x80 mark becomes 0x20, a bit that is clear in every capital
        // letter.
        word |= (fromA & ~pastZ & kHighBits) >> 2;
        memcpy(to + at, &word, 8);
    }
    // Takes the last few bytes, or the ASCII ahead of the other character that ended the bulk
    // loop.
    for (; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80)
            break;
        to[at] = static_cast<char>(LowerCode(byte));
    }
    out.resize(start + at);
    return at;
}

void Utf8Text::AppendLower(std::string_view text, std::string& out) {
    // Most text is plain ASCII, which is done in bulk up to the first other character.
    text.remove_prefix(AppendLowerAscii(text, out));
    if (text.empty())
        return;
    // Only a first estimate: a small letter can take more bytes than its capital, as U+023A (two
    // bytes) and U+2C65 (three) do.
    out.reserve(out.size() + text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            out += static_cast<char>(LowerCode(byte));
            ++at;
            continue;
        }
        const Character ch = Decode(text, at);
        if (ch.valid) {
            Encode(LowerCode(ch.code), out);
        } else {
            out += text[at];
        }
        at += ch.length;
    }
}

std::string_view Utf8Text::Trim(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size()) {
        const Character ch = Decode(text, begin);
        if (!ch.valid || !IsSpace(ch.code))
            break;
        begin += ch.length;
    }
    // Scans forward and moves `end` past each character that is not a space, so spaces inside the
    // text stay and those at its end are left out. A text of spaces only gives an empty view.
    std::size_t end = begin;
    for (std::size_t at = begin; at < text.size();) {
        const Character ch = Decode(text, at);
        at += ch.length;
        if (!ch.valid || !IsSpace(ch.code))
            end = at;
    }
    return text.substr(begin, end - begin);
}

std::size_t Utf8Text::Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += Decode(text, at).length)
        ++count;
    return count;
}

std::string_view Utf8Text::Prefix(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    // Moves by whole characters, so the cut never splits a valid sequence.
    for (; at < text.size() && count > 0; --count)
        at += Decode(text, at).length;
    return text.substr(0, at);
}

bool Utf8Text::IsValid(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Character ch = Decode(text, at);
        if (!ch.valid)
            return false;
        at += ch.length;
    }
    return true;
}

}  // namespace core
