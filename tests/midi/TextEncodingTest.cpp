/*
 * Checks how text of unknown encoding becomes UTF-8: recognising UTF-8, mapping Windows-1252
 * bytes, detecting an encoding from a sample, and converting with the result. Detection and
 * conversion are separate steps, so an encoding found in one text can be applied to another.
 * Conversion keeps valid UTF-8 as it is and falls back to Windows-1252 when the bytes do not fit
 * the detected encoding.
 */
#include "midi/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/LegacyText.h"

namespace {

using midi::TextEncoding;

TEST(TextEncodingUtf8, TellsWellFormedUtf8) {
    const std::pair<std::string_view, bool> cases[] = {
        {"", true},
        {"plain ASCII, long enough to take the fast path", true},
        {"caf\xC3\xA9", true},
        {"\xE2\x82\xAC and \xF0\x9F\x8E\xA4", true},
        {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
        {"caf\xE9", false},           // Latin-1
        {"\xC0\x80", false},          // overlong NUL
        {"\xE0\x80\xAF", false},      // overlong slash
        {"\xED\xA0\x80", false},      // surrogate
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xE2\x82", false},          // cut off
        {"\x80 alone", false},        // continuation without lead
        {"\xFF", false},
        {"long enough ASCII before the bad byte \x92 here", false},
    };
    for (const auto& [text, utf8] : cases) {
        EXPECT_EQ(TextEncoding::IsUtf8(text), utf8) << text;
    }
}

TEST(TextEncodingWindows1252, EveryByteMapsToUtf8) {
    for (int byte = 0; byte < 256; ++byte) {
        // Built by count and character, so byte 0 is a string of length one and not an empty one.
        const std::string utf8 =
            TextEncoding::FromWindows1252(std::string(1, static_cast<char>(byte)));
        EXPECT_FALSE(utf8.empty()) << byte;
        EXPECT_TRUE(TextEncoding::IsUtf8(utf8)) << byte;
    }
    // A hex escape swallows every hex digit that follows it, so the character after one must not
    // be 0-9 or a-f: "\x92s" works because s is no hex digit.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"A", "A"},           {"\x80", "€"},
        {"it\x92s", "it’s"},  {"\x93quoted\x94", "“quoted”"},
        {"\xE9t\xE9", "été"}, {"\x81", "\xC2\x81"},  // undefined in Windows-1252: the C1 control
        {"\x9D", "\xC2\x9D"}, {"\xFF", "ÿ"},
    };
    for (const auto& [bytes, utf8] : cases) {
        EXPECT_EQ(TextEncoding::FromWindows1252(bytes), utf8);
    }
}

TEST(TextEncodingDetection, FindsLegacyEncodingsOfRealisticLength) {
    // The reported name may differ from the one used to encode: GBK text is reported as GB18030,
    // which contains it.
    const struct {
        const char* charset;
        const char* detected;
        std::string_view text;
    } cases[] = {
        {"SHIFT_JIS", "SHIFT_JIS",
         "君が代は 千代に八千代に さざれ石の いわおとなりて こけのむすまで"},
        {"CP1251", "WINDOWS-1251",
         "Калинка, калинка, калинка моя! В саду ягода малинка, малинка моя!"},
        {"GBK", "GB18030", "床前明月光，疑是地上霜。举头望明月，低头思故乡。"},
        // Ends on a letter that the converter holds back for a combining accent to come.
        {"CP1258", "WINDOWS-1258",
         "Công cha như núi Thái Sơn, nghĩa mẹ như nước trong nguồn chảy ra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.charset);
        const std::string bytes = InLegacyEncoding(c.text, c.charset);
        TextEncoding encoding = TextEncoding::Detect(bytes);
        EXPECT_EQ(encoding.Name(), c.detected);
        // Comparing the whole text also catches a lost ending: if the held-back letter were never
        // flushed, the Vietnamese line would end in "r" instead of "ra".
        EXPECT_EQ(encoding.ToUtf8(bytes), c.text);
    }
}

TEST(TextEncodingDetection, LatinGuessesForWindowsPunctuationBecomeWindows1252) {
    // The detector calls these Mac Central European, where 92 is í.
    const std::string sample = " you\x92re\n I\x92m\n who\x92s\n you\x92re\n";
    TextEncoding encoding = TextEncoding::Detect(sample);
    EXPECT_EQ(encoding.Name(), "WINDOWS-1252");
    EXPECT_EQ(encoding.ToUtf8(" I\x92m"), " I’m");
}

TEST(TextEncodingConversion, Utf8StaysAndFailedConversionFallsBackToWindows1252) {
    TextEncoding encoding =
        TextEncoding::Detect(InLegacyEncoding("君が代は 千代に八千代に さざれ石の", "SHIFT_JIS"));
    ASSERT_EQ(encoding.Name(), "SHIFT_JIS");
    // C3 and A9 are also valid half-width katakana in Shift-JIS, so converting would succeed with
    // wrong text. The UTF-8 check therefore has to come before the conversion.
    EXPECT_EQ(encoding.ToUtf8("d\xC3\xA9j\xC3\xA0 UTF-8"), "déjà UTF-8");
    // 81 FF is no Shift-JIS character.
    EXPECT_EQ(encoding.ToUtf8("\x81\xFF"), "\xC2\x81ÿ");
}

TEST(TextEncodingConversion, UnknownEncodingIsWindows1252) {
    EXPECT_EQ(TextEncoding::Detect("").Name(), "WINDOWS-1252");
    TextEncoding encoding = TextEncoding::Windows1252();
    // E9 opens a three-byte sequence in UTF-8 and nothing follows it here, so the text is not
    // taken as UTF-8 and the byte maps to é.
    EXPECT_EQ(encoding.ToUtf8("caf\xE9"), "café");
}

}  // namespace
